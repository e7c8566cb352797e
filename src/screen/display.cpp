// Drawing the listing: header line, cells, cursor cell and status line.
// Everything is cut at the screen's edge, so a screen smaller than the
// layout needs still gets nothing drawn outside it.
#include "screen/display.h"

#include "console/console.h"
#include "listing/entries.h"
#include "listing/paths.h"
#include "platform/text.h"
#include "screen/layout.h"
#include "screen/message.h"

namespace {

const char* const month_names[13] = {
    "---", "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec",
};

// The status line's text at its longest (a name, a size of 32 bits, the
// widest date and time the packed fields hold) is 44 characters.
const int STATUS_SIZE = 64;

bool row_on_screen(int32_t row)
{
    return row >= 0 && row < screen_rows;
}

// The columns a text starting in column START of ROW may take: up to the
// screen's right edge, and one short of it on the bottom row, where a
// console scrolls once its last cell is written.
int room_on_row(int32_t start, int32_t row)
{
    int32_t end = screen_cols;
    if (row == bottom_row()) --end;
    return end > start ? static_cast<int>(end - start) : 0;
}

// Writes TEXT at the cursor, which stands in column START of ROW, cut to
// the room there before a character that would cross the edge. Returns the
// number of cells written.
int put_cut(const char* text, int32_t start, int32_t row)
{
    return put_chars(text, room_on_row(start, row));
}

// A whole row in reverse video: TEXT cut to the row, then blanks to its end.
void put_bar(int16_t row, const char* text)
{
    con_locate(0, row);
    con_reverse();
    int written = put_cut(text, 0, row);
    for (int room = room_on_row(0, row); written < room; ++written) con_putc(' ');
    con_normal();
}

// The glyph after a name in its cell: '#' for a marked entry, else '/' for
// a directory, '*' for a program, a blank for any other file.
char cell_glyph(const FileEntry& entry)
{
    if (entry.mark == EntryMark::Marked) return '#';
    switch (entry.kind) {
    case EntryKind::Directory: return '/';
    case EntryKind::Program: return '*';
    case EntryKind::Plain: break;
    }
    return ' ';
}

const char* month_text(uint8_t month)
{
    // A damaged entry can hold 13 to 15; it shows like the undated "..".
    return month <= 12 ? month_names[month] : month_names[0];
}

}  // namespace

void draw_screen()
{
    char directory[PATH_SIZE];
    directory[0] = '\0';
    get_current_dir(directory);

    con_clear();

    char indicator[sizeof "[-32768/-32768] "];
    indicator[0] = '\0';
    int16_t pages = page_count();
    if (pages > 1) format_text(indicator, sizeof indicator, "[%d/%d] ", cursor.page + 1, pages);
    int length = text_length(directory);
    const char* slash = (length > 0 && directory[length - 1] == '/') ? "" : "/";
    char header[256];
    format_text(header, sizeof header, " %s%s%s%s", indicator, directory, slash, pattern_text);
    if (row_on_screen(0)) put_bar(0, header);

    for (int16_t line = 0; line < page_lines; ++line) {
        for (int16_t column = 0; column < columns; ++column) {
            if (!position_valid(column, line, cursor.page)) break;
            draw_cell(column, line, cursor.page);
        }
    }
    // Cleared away with the screen, a critical error's message stands
    // until the next key.
    show_critical_message();
}

void draw_cursor_status()
{
    draw_cell_highlighted(cursor.column, cursor.line, cursor.page);
    FileEntry* entry = entry_at_cell(cursor.column, cursor.line, cursor.page);
    if (entry == nullptr) return;
    int16_t row = status_row();
    if (!row_on_screen(row)) return;
    char status[STATUS_SIZE];
    format_text(status, sizeof status, " %s (%lu) %02d:%02d %s.%d,%d", entry->name, entry->size, entry->hour,
                entry->minute, month_text(entry->month), entry->day, entry->year);
    put_bar(row, status);
}

void draw_cell(int16_t column, int16_t line, int16_t page)
{
    FileEntry* entry = entry_at_cell(column, line, page);
    if (entry == nullptr) return;
    int32_t x = static_cast<int32_t>(CELL_WIDTH) * column;
    int32_t row = static_cast<int32_t>(line) + 1;
    if (column < 0 || x >= screen_cols || row < 0 || row >= screen_rows) return;

    char cell[CELL_WIDTH + 1];
    int n = text_copy(cell, entry->name, NAME_SIZE);
    cell[n++] = cell_glyph(*entry);
    while (n < CELL_WIDTH) cell[n++] = ' ';
    cell[n] = '\0';

    con_locate(static_cast<int16_t>(x), static_cast<int16_t>(row));
    put_cut(cell, x, row);
}

int put_chars(const char* text, int cells)
{
    int written = 0;
    for (int i = 0; text[i] != '\0';) {
        int length = char_length(text + i);
        int width = char_cells(text + i);
        if (written + width > cells) break;
        if (char_is_broken(text + i)) {
            con_putc('?');
        } else {
            for (int k = 0; k < length; ++k) con_putc(static_cast<uint8_t>(text[i + k]));
        }
        written += width;
        i += length;
    }
    return written;
}

void draw_cell_highlighted(int16_t column, int16_t line, int16_t page)
{
    con_reverse();
    draw_cell(column, line, page);
    con_normal();
}
