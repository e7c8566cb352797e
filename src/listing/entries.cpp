// The entry table and the pattern table.
#include "listing/entries.h"

#include <stddef.h>

#include "listing/paths.h"
#include "platform/overlay.h"
#include "platform/text.h"

EntryTable entry_table;
EntryRecords entry_records LISTING_BUFFER;
char pattern_text[LINE_SIZE];
char patterns[MAX_PATTERNS][NAME_SIZE];
int16_t pattern_count;

namespace {

const int LAST_POSITION = NAME_LENGTH;  // the last character position the sort looks at
const uint8_t SEARCH_ALL = 0xFF;

// The record of the ".." in the table.
int16_t parent_record;

int compare_names(const char* x, const char* y, int k);
const char* name_of(EntryOffset offset);

bool is_separator(char c)
{
    return c == ' ' || c == ',';
}

FileEntry* record_at(int16_t index)
{
    return &entry_records.entries[index];
}

EntryOffset offset_of(int16_t index)
{
    return static_cast<EntryOffset>(index * static_cast<int>(sizeof(FileEntry)));
}

FileEntry* record_of(EntryOffset offset)
{
    return reinterpret_cast<FileEntry*>(reinterpret_cast<char*>(entry_records.entries) + offset);
}

// The bytes of character position K of every record: byte K of the record
// at offset O is the result's [O]. Names
// are kept zero-filled to their full NAME_SIZE bytes, so every position up
// to NAME_LENGTH reads as 0 past a name's end.
const uint8_t* name_column(int16_t k)
{
    return reinterpret_cast<const uint8_t*>(entry_records.entries) + offsetof(FileEntry, name) + k;
}

void append_parent()
{
    FileEntry& entry = *record_at(entry_table.count);
    entry.kind = EntryKind::Directory;
    entry.mark = EntryMark::Unmarked;
    entry.dated = false;
    entry.size = 0;
    entry.time = 0;
    entry.date = 0;
    for (int i = 0; i < NAME_SIZE; ++i) entry.name[i] = '\0';
    entry.name[0] = '.';
    entry.name[1] = '.';
    parent_record = entry_table.count;
    entry_records.order[entry_table.count] = offset_of(entry_table.count);
    ++entry_table.count;
    entry_table.parent_seen = true;
}

static_assert(NAME_LENGTH % 4 == 0, "a name's characters are whole words");

void store_word(char* dest, uint32_t word)
{
    __builtin_memcpy(dest, &word, sizeof word);
}

// The name the system found (NAME_SIZE readable bytes) into DEST,
// normalised, cut to NAME_LENGTH characters even if the system left it
// unterminated, and zero-filled to NAME_SIZE bytes for the sort: what it
// left after the terminator is dropped. Returns the position of its first
// '.', or -1 when it has none.
int take_name(char* dest, const char* found)
{
    // The words of a name as DOS gives it hold digits and capitals, 30h to
    // 5Ah, but for its end and its '.': four bytes at a time while a word
    // holds nothing else (bit 7 is set in a byte of OTHERS for any byte
    // outside them, and maybe in those after it).
    int i = 0;
    for (; i < NAME_LENGTH; i += 4) {
        uint32_t word = text_word(found + i);
        uint32_t others = ((word - 0x30303030u) | (word + 0x25252525u) | word) & 0x80808080u;
        if (others != 0) break;
        store_word(dest + i, small_letters(word));
    }
    // The rest four bytes at a time up to the terminator (the lowest zero
    // byte marked: it and the bytes before it stay), but byte by byte from
    // a word with bytes from 5Bh on (a '\', small letters, the bytes of
    // double-byte characters).
    int rest = i;
    int end = NAME_LENGTH;
    for (; i < NAME_LENGTH; i += 4) {
        uint32_t word = text_word(found + i);
        uint32_t ends = zero_bytes(word);
        if (ends != 0) word &= (ends & (0u - ends)) - 1;
        if (((word + 0x25252525u) | word) & 0x80808080u) {
            // At most NAME_LENGTH - I bytes come back.
            end = i + static_cast<uint8_t>(normalize_copy(dest + i, found + i, NAME_LENGTH - i));
            break;
        }
        store_word(dest + i, small_letters(word));
        if (ends != 0) {
            end = i + 4;
            break;
        }
    }
    int dot = rest;
    while (dot < end && dest[dot] != '.') ++dot;
    while (end < NAME_SIZE) dest[end++] = '\0';
    return dest[dot] == '.' ? dot : -1;
}

// NAME, whose first '.' is at DOT (-1: none), has "exe" or "com" after it.
// NAME is zero-filled to NAME_SIZE bytes.
bool is_program(const char* name, int dot)
{
    if (dot < 0) return false;
    // At most three characters after it, as in every DOS name: they are
    // the three or not.
    if (dot + 5 <= NAME_SIZE && name[dot + 4] == '\0') {
        uint32_t after = text_word(name + dot + 1);
        return after == text_word("exe") || after == text_word("com");
    }
    for (const char* p = name + dot + 1; p[0] != '\0' && p[1] != '\0' && p[2] != '\0'; ++p) {
        if (p[0] == 'e' && p[1] == 'x' && p[2] == 'e') return true;
        if (p[0] == 'c' && p[1] == 'o' && p[2] == 'm') return true;
    }
    return false;
}

// One name the search found: counted, and stored while the table has room,
// one place kept for ".." until the system has given one. "." and volume
// labels are neither.
void add_entry(const FindRecord& record)
{
    // A volume label is no file that a command could act on.
    if (record.attribute & ATTR_VOLUME) return;
    const char* found = record.name;
    if (found[0] == '.' && found[1] == '\0') return;
    ++entry_table.folder_entries;
    bool parent = found[0] == '.' && found[1] == '.' && found[2] == '\0';
    if (parent && !entry_table.parent_seen) {
        entry_table.parent_seen = true;
        parent_record = entry_table.count;
    } else if (entry_table.count >= MAX_ENTRIES - (entry_table.parent_seen ? 0 : 1)) {
        return;
    }

    FileEntry& entry = *record_at(entry_table.count);
    int dot = take_name(entry.name, found);
    if (record.attribute & ATTR_DIRECTORY)
        entry.kind = EntryKind::Directory;
    else if (is_program(entry.name, dot))
        entry.kind = EntryKind::Program;
    else
        entry.kind = EntryKind::Plain;
    entry.mark = EntryMark::Unmarked;
    entry.dated = true;
    entry.size = record.size;
    entry.time = record.time;
    entry.date = record.date;

    entry_records.order[entry_table.count] = offset_of(entry_table.count);
    ++entry_table.count;
}

}  // namespace

void set_patterns(const char* text)
{
    pattern_count = 0;
    int i = 0;
    while (pattern_count < MAX_PATTERNS) {
        while (is_separator(text[i])) ++i;
        if (text[i] == '\0') break;
        // A word longer than NAME_LENGTH characters goes on as the next
        // pattern.
        char* slot = patterns[pattern_count];
        int n = 0;
        while (n < NAME_SIZE - 1 && text[i] != '\0' && !is_separator(text[i])) slot[n++] = text[i++];
        slot[n] = '\0';
        ++pattern_count;
    }
}

void read_directory()
{
    entry_table.parent_seen = false;
    entry_table.count = 0;
    entry_table.folder_entries = 0;
    for (int16_t p = 0; p < pattern_count && p < MAX_PATTERNS; ++p) {
        FindRecord record;
        if (!dos_find_first(patterns[p], SEARCH_ALL, &record)) continue;
        do add_entry(record);
        while (dos_find_next(&record));
    }
    if (!entry_table.parent_seen) {
        append_parent();
        ++entry_table.folder_entries;
    }
    // ".." sorts before nearly every name and would cost the sort a split
    // of its own: it goes first, the rest is sorted, and it moves on past
    // any name that sorts before it.
    EntryOffset* order = entry_records.order;
    EntryOffset parent = order[parent_record];
    for (int p = parent_record; p > 0; --p) order[p] = order[p - 1];
    int16_t last = static_cast<int16_t>(entry_table.count - 1);
    sort_entries(1, last, 0);
    int q = 0;
    for (; q < last && compare_names(name_of(order[q + 1]), name_of(parent), 0) < 0; ++q) order[q] = order[q + 1];
    order[q] = parent;
}

bool listing_cut()
{
    return entry_table.folder_entries > static_cast<uint32_t>(entry_table.count);
}

namespace {

// A range this short is sorted by insertion: fewer steps than splitting it.
const int SHORT_RANGE = 8;

// The smallest and the largest byte at one character position of a range
// of names.
struct Span {
    int smallest;
    int largest;
};

__attribute__((always_inline)) inline Span byte_span(const uint8_t* column, int first, int last)
{
    const EntryOffset* const end = entry_records.order + last;
    Span span{0xFF, 0};
    for (const EntryOffset* p = entry_records.order + first; p <= end; ++p) {
        int byte = column[*p];
        if (byte < span.smallest) span.smallest = byte;
        if (byte > span.largest) span.largest = byte;
    }
    return span;
}

// Names X and Y compared from character position K on, as unsigned bytes:
// below, at or above 0. Every name's bytes end in zeros up to its last,
// NAME_LENGTH, which is always zero: four bytes are compared at once, the
// first that differ deciding.
int compare_names(const char* x, const char* y, int k)
{
    for (int i = k & ~3; i < NAME_LENGTH; i += 4) {
        uint32_t u = text_word(x + i);
        uint32_t v = text_word(y + i);
        if (u != v) {
            int shift = __builtin_ctz(u ^ v) & ~7;
            return static_cast<int>((u >> shift) & 0xFF) - static_cast<int>((v >> shift) & 0xFF);
        }
    }
    return 0;
}

const char* name_of(EntryOffset offset)
{
    return record_of(offset)->name;
}

// Positions FIRST to LAST, whose names agree before position K, sorted by
// insertion.
void insertion_sort(int first, int last, int k)
{
    EntryOffset* const start = entry_records.order + first;
    EntryOffset* const end = entry_records.order + last;
    const uint8_t* column = name_column(static_cast<int16_t>(k));
    for (EntryOffset* i = start + 1; i <= end; ++i) {
        EntryOffset moving = *i;
        int byte = column[moving];
        EntryOffset* j = i;
        for (; j > start; --j) {
            // Their bytes at K mostly decide.
            EntryOffset ahead = j[-1];
            int ahead_byte = column[ahead];
            if (ahead_byte < byte || (ahead_byte == byte && compare_names(name_of(ahead), name_of(moving), k + 1) <= 0))
                break;
            *j = ahead;
        }
        *j = moving;
    }
}

// True when no name of positions FIRST to LAST sorts before the one ahead
// of it.
bool in_order(int first, int last, int k)
{
    const EntryOffset* order = entry_records.order;
    const char* previous = name_of(order[first]);
    for (int p = first + 1; p <= last; ++p) {
        const char* name = name_of(order[p]);
        if (compare_names(previous, name, k) > 0) return false;
        previous = name;
    }
    return true;
}

// The first character position from K on where the names of positions
// FIRST to LAST, which agree before K, differ; NAME_LENGTH when they are
// equal. Four characters are looked at at once.
int first_difference(int first, int last, int k)
{
    const EntryOffset* order = entry_records.order;
    const char* name = name_of(order[first]);
    for (int i = k & ~3; i < NAME_LENGTH; i += 4) {
        uint32_t word = text_word(name + i);
        uint32_t differ = 0;
        for (int p = first + 1; p <= last; ++p) differ |= text_word(name_of(order[p]) + i) ^ word;
        if (differ != 0) return i + __builtin_ctz(differ) / 8;
    }
    return NAME_LENGTH;
}

// Sorts positions FIRST to LAST from character position K on, whose bytes
// there are SPAN. A split at the middle of the span takes both parts'
// spans as it goes, so a part split again at the same position needs no
// pass of its own to find them.
void sort_range(int first, int last, int k, Span span)
{
    EntryOffset* order = entry_records.order;
    while (last - first >= SHORT_RANGE) {
        if (span.smallest == span.largest) {
            // Every name has the same byte here: the next position where
            // they differ, unless they have all ended.
            if (span.largest == 0) return;
            k = first_difference(first, last, k + 1);
            if (k >= LAST_POSITION) return;
            span = byte_span(name_column(static_cast<int16_t>(k)), first, last);
            continue;
        }
        // The smallest byte goes left, the largest right: each scan stops
        // before it leaves the range, at the latest on one of them or on
        // what a swap has put behind it.
        const uint8_t* column = name_column(static_cast<int16_t>(k));
        int pivot = (span.smallest + span.largest) / 2;
        Span low{span.smallest, span.smallest};
        Span high{span.largest, span.largest};
        EntryOffset* left_slot = order + first;
        EntryOffset* right_slot = order + last;
        for (;;) {
            int left_byte;
            int right_byte;
            while ((left_byte = column[*left_slot]) <= pivot) {
                if (left_byte > low.largest) low.largest = left_byte;
                ++left_slot;
            }
            while ((right_byte = column[*right_slot]) > pivot) {
                if (right_byte < high.smallest) high.smallest = right_byte;
                --right_slot;
            }
            if (left_slot > right_slot) break;
            EntryOffset kept = *left_slot;
            *left_slot = *right_slot;
            *right_slot = kept;
            if (right_byte > low.largest) low.largest = right_byte;
            if (left_byte < high.smallest) high.smallest = left_byte;
            ++left_slot;
            --right_slot;
        }
        int left = static_cast<int>(left_slot - order);
        int right = static_cast<int>(right_slot - order);
        // The smaller part recurses, the larger one is the loop's, so the
        // nesting stays within log2 of the range.
        if (right - first < last - left) {
            sort_range(first, right, k, low);
            first = left;
            span = high;
        } else {
            sort_range(left, last, k, high);
            last = right;
            span = low;
        }
    }
    if (first < last) insertion_sort(first, last, k);
}

}  // namespace

// Names often come in order (DOSBox gives them so, and a folder filled in
// order keeps it on a disk): a look at each neighbour finds it. Else a radix quicksort
// on the name bytes, most significant first: a range is split at the
// middle of its bytes' span at one position; where they are all alike the
// next position where they differ is taken, and where they all end the
// names are equal.
void sort_entries(int16_t first, int16_t last, int16_t k)
{
    if (first >= last) return;
    if (in_order(first, last, k)) return;
    sort_range(first, last, k, byte_span(name_column(k), first, last));
}

int16_t find_by_name(const char* path)
{
    const char* slash = text_find_last_char(path, '/');
    if (slash == nullptr) return -1;
    return find_entry(slash + 1);
}

int16_t find_entry(const char* key)
{
    int16_t lo = 0;
    int16_t hi = static_cast<int16_t>(entry_table.count - 1);
    while (lo <= hi) {
        int16_t mid = static_cast<int16_t>((lo + hi) / 2);
        int compared = text_compare(key, entry_at(mid)->name);
        if (compared == 0) return mid;
        if (compared > 0)
            lo = static_cast<int16_t>(mid + 1);
        else
            hi = static_cast<int16_t>(mid - 1);
    }
    return -1;
}

int16_t best_prefix_match(const char* text)
{
    int16_t best = -1;
    int16_t best_length = 0;
    for (int16_t p = 0; p < entry_table.count; ++p) {
        int16_t length = common_prefix_length(text, entry_at(p)->name);
        if (length > best_length) {
            best_length = length;
            best = p;
        }
    }
    return best;
}

int16_t common_prefix_length(const char* a, const char* b)
{
    int16_t n = 0;
    while (a[n] != '\0' && a[n] == b[n]) ++n;
    return n;
}

bool any_marked()
{
    for (int16_t i = 0; i < entry_table.count; ++i)
        if (record_at(i)->mark == EntryMark::Marked) return true;
    return false;
}

FileEntry* entry_at(int16_t position)
{
    if (position < 0 || position >= entry_table.count) return nullptr;
    return record_of(entry_records.order[position]);
}

int16_t entry_count()
{
    return entry_table.count;
}

void forget_entries()
{
    entry_table.count = 0;
    entry_table.parent_seen = false;
    entry_table.folder_entries = 0;
}
