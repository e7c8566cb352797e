// Placeholder until this module is written.
#include "dirlist/layout.h"

int16_t columns, page_lines, total_lines, cursor_column, cursor_line, cursor_page;
bool position_valid(int16_t, int16_t, int16_t) { return false; }
FileEntry* entry_at_cell(int16_t, int16_t, int16_t) { return nullptr; }
int16_t page_count() { return 1; }
void set_cursor_to_position(int16_t) {}
void redraw() {}
