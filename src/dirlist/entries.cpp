// Placeholder until this module is written.
#include "dirlist/entries.h"

EntryTable entry_table;
char pattern_text[128];
char patterns[MAX_PATTERNS][13];
int16_t pattern_count;
void set_patterns(const char*) {}
void read_directory() {}
bool add_entry(const FindRecord*) { return false; }
void sort_entries(int16_t, int16_t, int16_t) {}
int16_t find_by_name(const char*) { return -1; }
int16_t best_prefix_match(const char*) { return -1; }
int16_t common_prefix_length(const char*, const char*) { return 0; }
bool any_marked() { return false; }
FileEntry* entry_at(int16_t) { return nullptr; }
int16_t entry_count() { return 0; }
