// Drawing the listing: header line, cells, cursor cell and status line.
// Everything is cut at the screen's edge, so a screen smaller than the
// layout needs still gets nothing drawn outside it.
//
// The drawing sends few bytes: a listing line is one move to its start and
// its cells one after the other; on the cleared screen nothing is written
// after a line's last name; the cursor's cell and the status bar share one
// stretch of reverse video.
#include "screen/display.h"

#include "console/console.h"
#include "listing/entries.h"
#include "listing/paths.h"
#include "platform/dos.h"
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

// The bytes of ESC [ K, which clears to the row's end.
const int CLEAR_EOL_BYTES = 3;

// The bytes of a cell at most: a name of double-byte or UTF-8 characters,
// its glyph and blanks, and a terminator.
const int CELL_BYTES = 2 * CELL_WIDTH + 1;

// Keys first: with keys typed ahead on the keyboard, draw_screen stops
// drawing the listing and leaves it owed (the cursor and status line too);
// the drawings of the cursor draw nothing then. keys_first is off while
// everything is to be drawn whole.
bool owed = false;
bool keys_first = true;

// The row whose line draw_line ended short of the screen's last column,
// where a line break takes the cursor to the start of the next row; -1
// when the cursor may stand anywhere else.
int32_t line_ended = -1;

// One screen row's bytes on their way out, written in one piece (or in
// pieces where a row of the host's terminal takes more).
char line_bytes[128];

bool keys_typed_ahead()
{
    return keys_first && dos_keys_from_keyboard() && con_key_waiting();
}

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

void put_blanks(int count)
{
    static const char blanks[] = "                                ";
    const int run = sizeof blanks - 1;
    for (; count > run; count -= run) con_write(blanks, run);
    if (count > 0) con_write(blanks, count);
}

// A bar across ROW in the current video attribute (the caller has switched
// reverse video on): TEXT cut to the row, then blanks to its end.
void put_bar(int16_t row, const char* text)
{
    con_locate(0, row);
    int room = room_on_row(0, row);
    put_blanks(room - put_chars(text, room));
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

const char* month_text(int month)
{
    // A damaged entry can hold 13 to 15; it shows like the undated "..".
    return month <= 12 ? month_names[month] : month_names[0];
}

// Writes at OUT the name of ENTRY as the screen shows it (a byte that
// begins no whole character as '?') and its glyph. Returns the bytes;
// *CELLS gets the cells they take, at most CELL_WIDTH. Plain ASCII is
// copied as it is; only a byte from 80h up is classified.
int form_cell_text(char* out, const FileEntry& entry, int* cells)
{
    const char* name = entry.name;
    // The plain ASCII at the name's start in one piece: every name of the
    // table ends in zero bytes within its NAME_SIZE.
    const char* plain = name;
    while (static_cast<signed char>(*plain) > 0) ++plain;
    int n = static_cast<int>(plain - name);
    if (n > NAME_SIZE - 1) n = NAME_SIZE - 1;
    copy_bytes(out, name, n);
    int width = n;
    for (int i = n; i < NAME_SIZE - 1 && name[i] != '\0';) {
        if (static_cast<uint8_t>(name[i]) < 0x80) {
            out[n++] = name[i++];
            ++width;
            continue;
        }
        CharShape shape = char_shape(name + i);
        if (shape.broken) {
            out[n++] = '?';
        } else {
            for (int k = 0; k < shape.length; ++k) out[n++] = name[i + k];
        }
        width += shape.cells;
        i += shape.length;
    }
    out[n++] = cell_glyph(entry);
    *cells = width + 1;
    return n;
}

// Blanks after the N bytes at OUT, which take CELLS cells, to the cell's
// width. Returns the bytes then.
int pad_cell(char* out, int n, int cells)
{
    for (; cells < CELL_WIDTH; ++cells) out[n++] = ' ';
    return n;
}

// Writes the LENGTH bytes of a cell at OUT (room for one more), which
// stands in column START of ROW, cut before a character that would cross
// the edge there.
void put_cut_cell(char* out, int length, int32_t start, int32_t row)
{
    out[length] = '\0';
    put_chars(out, room_on_row(start, row));
}

// The screen column where the cell of listing column COLUMN on ROW begins,
// or -1 when that is outside the screen.
int32_t cell_x(int16_t column, int32_t row)
{
    int32_t x = static_cast<int32_t>(CELL_WIDTH) * column;
    if (column < 0 || x >= screen_cols || row < 0 || row >= screen_rows) return -1;
    return x;
}

// True when no entry stands right of the cell on its row.
bool last_on_row(int16_t column, int16_t line, int16_t page)
{
    return column + 1 >= columns || !position_valid(static_cast<int16_t>(column + 1), line, page);
}

// Draws the cell at its place in the current video attribute. In normal
// video (NORMAL) a cell with nothing right of it ends with ESC [ K instead
// of its blanks where that is shorter.
void put_cell(int16_t column, int16_t line, int16_t page, bool normal)
{
    FileEntry* entry = entry_at_cell(column, line, page);
    if (entry == nullptr) return;
    int32_t row = static_cast<int32_t>(line) + 1;
    int32_t x = cell_x(column, row);
    if (x < 0) return;
    con_locate(static_cast<int16_t>(x), static_cast<int16_t>(row));
    char cell[CELL_BYTES];
    int cells;
    int n = form_cell_text(cell, *entry, &cells);
    if (x + CELL_WIDTH > room_on_row(0, row)) {
        put_cut_cell(cell, pad_cell(cell, n, cells), x, row);
    } else if (normal && CELL_WIDTH - cells > CLEAR_EOL_BYTES && last_on_row(column, line, page)) {
        con_write(cell, n);
        con_clear_eol();
    } else {
        con_write(cell, pad_cell(cell, n, cells));
    }
}

// One listing line of PAGE on its cleared row: one move to its start, then
// the cells one after the other, the last without its blanks. The cells of
// a line are display positions TOTAL_LINES apart.
void draw_line(int16_t line, int16_t page)
{
    int32_t row = static_cast<int32_t>(line) + 1;
    bool after_line = line_ended >= 0 && line_ended == row - 1;
    line_ended = -1;
    if (!position_valid(0, line, page) || cell_x(0, row) < 0) return;
    if (after_line)
        con_write("\r\n", 2);
    else
        con_locate(0, static_cast<int16_t>(row));
    int32_t count = entry_count();
    int32_t n = static_cast<int32_t>(page_lines) * page + line;
    int32_t room = room_on_row(0, row);
    int length = 0;
    for (int32_t x = 0, column = 0;; ++column, x += CELL_WIDTH, n += total_lines) {
        if (length + CELL_BYTES > static_cast<int>(sizeof line_bytes)) {
            con_write(line_bytes, length);
            length = 0;
        }
        char* cell = line_bytes + length;
        int cells;
        int bytes = form_cell_text(cell, *entry_at(static_cast<int16_t>(n)), &cells);
        bool last = column + 1 >= columns || n + total_lines >= count || x + CELL_WIDTH >= room;
        if (!last) {
            length += pad_cell(cell, bytes, cells);
            continue;
        }
        if (x + cells > room) {
            con_write(line_bytes, length);
            put_cut_cell(cell, pad_cell(cell, bytes, cells), x, row);
            return;
        }
        // Its blanks would only stand on blanks.
        while (bytes > 0 && cell[bytes - 1] == ' ') --bytes;
        con_write(line_bytes, length + bytes);
        if (x + cells < room_on_row(0, row) && row + 1 < screen_rows) line_ended = row;
        return;
    }
}

}  // namespace

void draw_screen()
{
    char directory[PATH_SIZE];
    directory[0] = '\0';
    get_current_dir(directory);

    con_clear();
    owed = false;

    char indicator[sizeof "[-32768/-32768] "];
    indicator[0] = '\0';
    int16_t pages = page_count();
    if (pages > 1) format_text(indicator, sizeof indicator, "[%d/%d] ", cursor.page + 1, pages);
    // A folder with more entries than the table holds says how many.
    char listed[sizeof "32767 of 4294967295 "];
    listed[0] = '\0';
    if (listing_cut())
        format_text(listed, sizeof listed, "%d of %lu ", entry_count(), entry_table.folder_entries);
    int length = text_length(directory);
    const char* slash = (length > 0 && directory[length - 1] == '/') ? "" : "/";
    char header[256];
    format_text(header, sizeof header, " %s%s%s%s%s", indicator, listed, directory, slash, pattern_text);
    if (row_on_screen(0)) {
        con_reverse();
        put_bar(0, header);
        con_normal();
    }

    line_ended = -1;
    for (int16_t line = 0; line < page_lines; ++line) {
        if (keys_typed_ahead()) {
            owed = true;
            break;
        }
        draw_line(line, cursor.page);
        // Typed on the keyboard, a key that comes while a line goes out
        // stops the lines after it: each line is written as it is drawn.
        if (keys_first && dos_keys_from_keyboard()) con_flush();
    }
    // Cleared away with the screen, a critical error's message stands
    // until the next key.
    show_critical_message();
}

void draw_cursor_status()
{
    if (owed) return;
    FileEntry* entry = entry_at_cell(cursor.column, cursor.line, cursor.page);
    int16_t row = status_row();
    // The cursor's cell and the status bar in one stretch of reverse video.
    con_reverse();
    put_cell(cursor.column, cursor.line, cursor.page, false);
    if (entry != nullptr && row_on_screen(row)) {
        char status[STATUS_SIZE];
        format_text(status, sizeof status, " %s (%lu) %02d:%02d %s.%d,%d", entry->name, entry->size, entry_hour(*entry),
                    entry_minute(*entry), month_text(entry_month(*entry)), entry_day(*entry),
                    entry_year(*entry));
        put_bar(row, status);
    }
    con_normal();
}

void draw_cell(int16_t column, int16_t line, int16_t page)
{
    if (owed) return;
    put_cell(column, line, page, true);
}

void draw_cell_highlighted(int16_t column, int16_t line, int16_t page)
{
    if (owed) return;
    con_reverse();
    put_cell(column, line, page, false);
    con_normal();
}

void finish_listing(bool whole)
{
    if (!owed) return;
    if (!whole && keys_typed_ahead()) return;
    bool before = draw_whole(whole || !keys_first);
    draw_screen();
    draw_cursor_status();
    draw_whole(before);
}

bool draw_whole(bool whole)
{
    bool before = !keys_first;
    keys_first = !whole;
    return before;
}

int put_chars(const char* text, int cells)
{
    int written = 0;
    int i = 0;
    for (;;) {
        // A run of plain ASCII goes out in one piece.
        int run = i;
        while (written < cells && static_cast<uint8_t>(text[i] - 1) < 0x7F) {
            ++i;
            ++written;
        }
        if (i > run) con_write(text + run, i - run);
        if (text[i] == '\0' || written >= cells) break;
        CharShape shape = char_shape(text + i);
        if (written + shape.cells > cells) break;
        if (shape.broken)
            con_putc('?');
        else
            con_write(text + i, shape.length);
        written += shape.cells;
        i += shape.length;
    }
    return written;
}
