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

bool is_separator(char c)
{
    return c == ' ' || c == ',';
}

FileEntry* record_at(int16_t index)
{
    return &entry_records.entries[index];
}

// The bytes of character position K of every record, one record's size
// apart: byte K of record I is the result's [I * sizeof(FileEntry)]. Names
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
    entry.year = 0;
    entry.size = 0;
    entry.month = 0;
    entry.day = 0;
    entry.hour = 0;
    entry.minute = 0;
    entry.second = 0;
    for (int i = 0; i < NAME_SIZE; ++i) entry.name[i] = '\0';
    entry.name[0] = '.';
    entry.name[1] = '.';
    entry_records.order[entry_table.count] = static_cast<uint16_t>(entry_table.count);
    ++entry_table.count;
    entry_table.parent_seen = true;
}

// A name with "exe" or "com" after its first '.'. NAME is zero-filled to
// NAME_SIZE bytes: the '.' is looked for four bytes at a time.
bool is_program(const char* name)
{
    int i = 0;
    while (i < NAME_LENGTH) {
        uint32_t word = text_word(name + i);
        if (zero_bytes(word) | bytes_equal(word, '.')) break;
        i += 4;
    }
    while (name[i] != '\0' && name[i] != '.') ++i;
    if (name[i] == '\0') return false;
    for (const char* p = name + i + 1; p[0] != '\0' && p[1] != '\0' && p[2] != '\0'; ++p) {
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
    } else if (entry_table.count >= MAX_ENTRIES - (entry_table.parent_seen ? 0 : 1)) {
        return;
    }

    // The record's name, cut to NAME_LENGTH characters even if the system
    // left it unterminated, zero-filled for the sort, normalised.
    FileEntry& entry = *record_at(entry_table.count);
    char* name = entry.name;
    // At most NAME_LENGTH bytes come back.
    uint8_t length = static_cast<uint8_t>(normalize_copy(name, found, NAME_LENGTH));
    while (length < NAME_SIZE) name[length++] = '\0';

    if (record.attribute & ATTR_DIRECTORY)
        entry.kind = EntryKind::Directory;
    else if (is_program(name))
        entry.kind = EntryKind::Program;
    else
        entry.kind = EntryKind::Plain;
    entry.mark = EntryMark::Unmarked;
    entry.size = record.size;

    uint16_t date = record.date;
    uint16_t time = record.time;
    entry.year = static_cast<uint16_t>((date >> 9) + 1980);
    entry.month = static_cast<uint16_t>((date >> 5) & 15);
    entry.day = static_cast<uint16_t>(date & 31);
    entry.hour = static_cast<uint16_t>(time >> 11);
    entry.minute = static_cast<uint16_t>((time >> 5) & 63);
    entry.second = static_cast<uint16_t>((time & 31) * 2);

    entry_records.order[entry_table.count] = static_cast<uint16_t>(entry_table.count);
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
    sort_entries(0, static_cast<int16_t>(entry_table.count - 1), 0);
}

bool listing_cut()
{
    return entry_table.folder_entries > static_cast<uint32_t>(entry_table.count);
}

namespace {

const int STRIDE = sizeof(FileEntry);

// The smallest and the largest byte at one character position of a range
// of names.
struct Span {
    int smallest;
    int largest;
};

Span byte_span(const uint8_t* column, int first, int last)
{
    const uint16_t* order = entry_records.order;
    Span span{0xFF, 0};
    for (int p = first; p <= last; ++p) {
        int byte = column[order[p] * STRIDE];
        if (byte < span.smallest) span.smallest = byte;
        if (byte > span.largest) span.largest = byte;
    }
    return span;
}

// A range this short is sorted by insertion: fewer steps than splitting it.
const int SHORT_RANGE = 16;

// The names of records A and B compared from character position K on, as
// unsigned bytes: below, at or above 0. Every name's bytes end in zeros up
// to its last, NAME_LENGTH.
int compare_from(uint16_t a, uint16_t b, int k)
{
    const uint8_t* x = name_column(static_cast<int16_t>(k)) + a * STRIDE;
    const uint8_t* y = name_column(static_cast<int16_t>(k)) + b * STRIDE;
    while (*x == *y && *x != 0) {
        ++x;
        ++y;
    }
    return *x - *y;
}

// Positions FIRST to LAST, whose names agree before position K, sorted by
// insertion.
void insertion_sort(int first, int last, int k)
{
    uint16_t* order = entry_records.order;
    for (int i = first + 1; i <= last; ++i) {
        uint16_t moving = order[i];
        int j = i;
        for (; j > first && compare_from(order[j - 1], moving, k) > 0; --j) order[j] = order[j - 1];
        order[j] = moving;
    }
}

// Sorts positions FIRST to LAST from character position K on, whose bytes
// there are SPAN. A split at the middle of the span takes both parts'
// spans as it goes, so a part split again at the same position needs no
// pass of its own to find them.
void sort_range(int first, int last, int k, Span span)
{
    uint16_t* order = entry_records.order;
    while (last - first >= SHORT_RANGE) {
        if (span.smallest == span.largest) {
            // Every name has the same byte here: the next one, unless they
            // have all ended.
            if (span.largest == 0 || k >= LAST_POSITION) return;
            ++k;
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
        int left = first;
        int right = last;
        for (;;) {
            int left_byte;
            int right_byte;
            while ((left_byte = column[order[left] * STRIDE]) <= pivot) {
                if (left_byte > low.largest) low.largest = left_byte;
                ++left;
            }
            while ((right_byte = column[order[right] * STRIDE]) > pivot) {
                if (right_byte < high.smallest) high.smallest = right_byte;
                --right;
            }
            if (left > right) break;
            uint16_t kept = order[left];
            order[left] = order[right];
            order[right] = kept;
            if (right_byte > low.largest) low.largest = right_byte;
            if (left_byte < high.smallest) high.smallest = left_byte;
            ++left;
            --right;
        }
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

// A radix quicksort on the name bytes, most significant first: a range is
// split at the middle of its bytes' span at one position; where they are
// all alike the next position is taken, and where they all end the names
// are equal.
void sort_entries(int16_t first, int16_t last, int16_t k)
{
    if (first >= last) return;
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
    return record_at(entry_records.order[position]);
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
