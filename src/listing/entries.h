// The entry table: the listed entries of the current directory, classified,
// in a display order sorted by name; and the pattern table that selects them.
#pragma once
#include <stdint.h>

#include "platform/dos.h"
#include "platform/limits.h"

enum class EntryKind : uint8_t { Plain, Directory, Program };
enum class EntryMark : uint8_t { Unmarked, Marked };

// The date and time are kept packed as the system gives them, every value
// it can give (the year 1980 to 2107 and the rest as stored); the
// functions below take them apart. DATED is false for the ".." zo puts in
// itself, whose date and time read as all zeros.
struct __attribute__((packed)) FileEntry {
    EntryKind kind;
    EntryMark mark;
    bool     dated;
    uint32_t size;
    uint16_t time;  // hour << 11 | minute << 5 | seconds / 2
    uint16_t date;  // (year - 1980) << 9 | month << 5 | day
    char     name[NAME_SIZE];
};
static_assert(sizeof(FileEntry) == 24, "a record is 24 bytes");

// The parts of an entry's date and time as the status line shows them:
// the year 0 for the undated "..".
inline int entry_year(const FileEntry& entry)
{
    return entry.dated ? (entry.date >> 9) + 1980 : 0;
}
inline int entry_month(const FileEntry& entry)
{
    return (entry.date >> 5) & 15;
}
inline int entry_day(const FileEntry& entry)
{
    return entry.date & 31;
}
inline int entry_hour(const FileEntry& entry)
{
    return entry.time >> 11;
}
inline int entry_minute(const FileEntry& entry)
{
    return (entry.time >> 5) & 63;
}
inline int entry_second(const FileEntry& entry)
{
    return (entry.time & 31) * 2;
}

// COUNT entries listed, ".." always among them. A folder with more names
// than the table holds is still searched to its end: FOLDER_ENTRIES is the
// number it would list whole (its names, and ".." when the system gives
// none), at least COUNT.
struct EntryTable {
    int16_t  count;
    bool     parent_seen;  // a ".." is in the table
    uint32_t folder_entries;
};

// A record's place in the table: its offset in bytes from the first
// record, a 16-bit word on the DOS forms (the sort reads a name's byte
// through it without a multiplication); the host's table is larger.
#ifdef ZO_HOST_FORM
using EntryOffset = uint32_t;
#else
using EntryOffset = uint16_t;
#endif
static_assert(MAX_ENTRIES * sizeof(FileEntry) - 1 <= EntryOffset(~EntryOffset(0)), "every record's offset fits");

// The records and the display order (each position's record). The DOS
// programs give their memory back to DOS while a program runs (see
// forget_entries).
struct EntryRecords {
    FileEntry   entries[MAX_ENTRIES];
    EntryOffset order[MAX_ENTRIES];
};
static_assert(MAX_ENTRIES >= 2 && MAX_ENTRIES <= 32767, "display positions are 16-bit, and \"..\" leaves room");

extern EntryTable entry_table;
extern EntryRecords entry_records;

extern char    pattern_text[LINE_SIZE];
extern char    patterns[MAX_PATTERNS][NAME_SIZE];
extern int16_t pattern_count;

void set_patterns(const char* text);
// Reads the current directory with the current patterns: the first names
// the system gives, as many as the table holds with a place kept for "..",
// which is synthesised when the system gives none; the display order
// sorted by name; folder_entries counted to the search's end.
void read_directory();
// True when the folder holds more entries than the table lists.
bool listing_cut();
// Sorts display positions FIRST to LAST, whose names agree before character
// position K, by their names as unsigned bytes.
void sort_entries(int16_t first, int16_t last, int16_t k);
// The display position of the entry named by the last component of PATH
// (the text after its last '/'), or -1 when there is none.
int16_t find_by_name(const char* path);
// The display position of the entry named KEY, or -1 when there is none.
int16_t find_entry(const char* key);
// The first position whose name shares the longest leading run with TEXT,
// or -1 when no name shares even the first character.
int16_t best_prefix_match(const char* text);
int16_t common_prefix_length(const char* a, const char* b);
bool any_marked();
// The entry at a display position, or null at count and beyond.
FileEntry* entry_at(int16_t position);
int16_t entry_count();
// Empties the table: its records are no longer there (their memory was
// given back while a program ran). The next read fills it again.
void forget_entries();
