// The entry table and the pattern table.
#include "listing/entries.h"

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

// The name's byte at position K, unsigned. Names are kept zero-filled to
// their full NAME_SIZE bytes, so every position up to NAME_LENGTH reads as
// 0 past the end.
uint8_t name_byte(int16_t position, int16_t k)
{
    return static_cast<uint8_t>(record_at(entry_records.order[position])->name[k]);
}

void swap_order(int16_t a, int16_t b)
{
    uint8_t kept = entry_records.order[a];
    entry_records.order[a] = entry_records.order[b];
    entry_records.order[b] = kept;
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
    entry_records.order[entry_table.count] = static_cast<uint8_t>(entry_table.count);
    ++entry_table.count;
}

bool is_program(const char* name)
{
    const char* dot = text_find_char(name, '.');
    if (dot == nullptr) return false;
    return text_find(dot + 1, "exe") != nullptr || text_find(dot + 1, "com") != nullptr;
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
    for (int16_t p = 0; p < pattern_count && p < MAX_PATTERNS; ++p) {
        FindRecord record;
        if (!dos_find_first(patterns[p], SEARCH_ALL, &record)) continue;
        while (add_entry(&record) && dos_find_next(&record)) {
        }
    }
    if (!entry_table.parent_seen && entry_table.count < MAX_ENTRIES - 1) append_parent();
    if (entry_table.count > 0) sort_entries(0, static_cast<int16_t>(entry_table.count - 1), 0);
}

bool add_entry(const FindRecord* record)
{
    if (entry_table.count >= MAX_ENTRIES) return false;
    // A volume label is no file that a command could act on.
    if (record->attribute & ATTR_VOLUME) return true;

    // The record's name, cut to NAME_LENGTH characters even if the system
    // left it unterminated, and zero-filled for the sort.
    char name[NAME_SIZE];
    int length = 0;
    while (length < NAME_SIZE - 1 && record->name[length] != '\0') {
        name[length] = record->name[length];
        ++length;
    }
    for (int i = length; i < NAME_SIZE; ++i) name[i] = '\0';

    if (text_equal(name, ".")) return true;
    if (text_equal(name, "..")) entry_table.parent_seen = true;
    normalize_path(name);

    FileEntry& entry = *record_at(entry_table.count);
    if (record->attribute & ATTR_DIRECTORY)
        entry.kind = EntryKind::Directory;
    else if (is_program(name))
        entry.kind = EntryKind::Program;
    else
        entry.kind = EntryKind::Plain;
    entry.mark = EntryMark::Unmarked;
    entry.size = record->size;
    for (int i = 0; i < NAME_SIZE; ++i) entry.name[i] = name[i];

    uint16_t date = record->date;
    uint16_t time = record->time;
    entry.year = static_cast<uint16_t>((date >> 9) + 1980);
    entry.month = static_cast<uint16_t>((date >> 5) & 15);
    entry.day = static_cast<uint16_t>(date & 31);
    entry.hour = static_cast<uint16_t>(time >> 11);
    entry.minute = static_cast<uint16_t>((time >> 5) & 63);
    entry.second = static_cast<uint16_t>((time & 31) * 2);

    entry_records.order[entry_table.count] = static_cast<uint8_t>(entry_table.count);
    ++entry_table.count;
    return true;
}

// A radix quicksort on the name bytes, most significant first. The second
// part of every split and the step to the next character position are
// taken by the loop, and only the smaller part of a split recurses, so the
// nesting stays within log2 of the range.
void sort_entries(int16_t first, int16_t last, int16_t k)
{
    while (first < last) {
        uint8_t smallest = 0xFF;
        uint8_t largest = 0;
        for (int16_t p = first; p <= last; ++p) {
            uint8_t byte = name_byte(p, k);
            if (byte < smallest) smallest = byte;
            if (byte > largest) largest = byte;
        }
        int pivot = (smallest + largest) / 2;

        int16_t left = first;
        int16_t right = last;
        while (left <= right) {
            while (left <= right && name_byte(left, k) <= pivot) ++left;
            while (right >= left && name_byte(right, k) > pivot) --right;
            if (left <= right) {
                swap_order(left, right);
                ++left;
                --right;
            }
        }

        if (left > last || right < first) {
            // Every name has the same byte here: go on with the next one.
            if (k >= LAST_POSITION) return;
            ++k;
            continue;
        }
        if (right - first < last - left) {
            sort_entries(first, right, k);
            first = left;
        } else {
            sort_entries(left, last, k);
            last = right;
        }
    }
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
}
