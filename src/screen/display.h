// Drawing the listing: header line, cells, cursor cell and status line.
#pragma once
#include <stdint.h>

void draw_screen();
void draw_cursor_status();
void draw_cell(int16_t column, int16_t line, int16_t page);
void draw_cell_highlighted(int16_t column, int16_t line, int16_t page);
// Keys first: while keys typed on the keyboard (not read from a file) wait,
// draw_screen stops drawing the listing's lines, and the listing is owed:
// draw_cursor_status and the drawings of a cell draw nothing until the
// next draw_screen. finish_listing draws an owed listing again, header,
// cells, cursor and status line: WHOLE, whatever waits; otherwise only when
// no key waits, and again only as far as no key comes.
void finish_listing(bool whole);
// From now on every drawing is whole (WHOLE) or stops for keys; returns
// the setting before, to be put back.
bool draw_whole(bool whole);
// Writes the whole characters of TEXT that fit in CELLS cells, a byte that
// begins no whole character as '?' (so the console never pairs it with
// what is written next). Returns the cells written.
int put_chars(const char* text, int cells);
