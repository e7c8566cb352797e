// Screen layout and paging: cells of a name and its glyph, column-major
// over the whole list, all columns paging together.
#pragma once
#include <stdint.h>

#include "listing/entries.h"

// The columns of one cell: a name and the glyph after it.
const int CELL_WIDTH = NAME_LENGTH + 1;

extern int16_t columns;
extern int16_t page_lines;
extern int16_t total_lines;

// A cell of the listing: its column, its line within the page and the page.
struct Cell {
    int16_t column;
    int16_t line;
    int16_t page;
};

// The cell under the cursor.
extern Cell cursor;
// The cursor to the origin: column 0, line 0 of page 0.
void reset_cursor();

// The screen's rows, counted from 0, as the console last reported its
// size: the header on row 0, the listing on rows 1 to last_listing_row(),
// the status line on status_row(), and on bottom_row() the prompt line and
// the messages. Every other place takes them from here.
int16_t bottom_row();  // row 0 before the console reports any rows
int16_t status_row();
int16_t last_listing_row();

bool position_valid(int16_t column, int16_t line, int16_t page);
FileEntry* entry_at_cell(int16_t column, int16_t line, int16_t page);
int16_t page_count();
// total_lines for the table as it stands and the current columns.
void count_list_lines();
// Reads the directory again (read_directory) and lays it out in the
// current columns.
void read_listing();
// page_lines as a divisor: a screen too small for one listing line still
// gets one, so nothing divides by zero.
int16_t lines_per_page();
// The cell of list line G in column COLUMN.
Cell cell_of_line(int16_t column, int32_t g);
// The cell of display position N (0 for a negative N).
Cell cell_of_position(int32_t n);
// Sets the cursor to the cell of display position N.
void set_cursor_to_position(int16_t n);
// Takes the screen size again, re-reads the directory and draws it all.
// The cursor goes back to the entry it stood on when that is still listed;
// otherwise it keeps its cell while that holds an entry, else the origin.
void redraw();
// Keeps the name of the entry under the cursor for the next redraw, which
// finds the table emptied (its memory goes to a program meanwhile).
void keep_cursor_entry();
// The directory changed: the cursor goes to the origin, and the next
// redraw looks for no entry of the listing left.
void leave_listing();
// Takes the screen size again and draws it all from the table as it
// stands: marks, and the entry a command has taken, stay as they are; the
// cursor stays on its entry.
void redraw_resized();
