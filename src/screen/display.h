// Drawing the listing: header line, cells, cursor cell and status line.
#pragma once
#include <stdint.h>

void draw_screen();
void draw_cursor_status();
void draw_cell(int16_t column, int16_t line, int16_t page);
void draw_cell_highlighted(int16_t column, int16_t line, int16_t page);
// Writes the whole characters of TEXT that fit in CELLS cells, a byte that
// begins no whole character as '?' (so the console never pairs it with
// what is written next). Returns the cells written.
int put_chars(const char* text, int cells);
