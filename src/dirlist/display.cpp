// Placeholder until this module is written.
#include "dirlist/display.h"

const char* const month_names[13] = {};
void draw_screen() {}
void draw_cursor_status() {}
void draw_cell(int16_t, int16_t, int16_t) {}
void draw_cell_highlighted(int16_t, int16_t, int16_t) {}
