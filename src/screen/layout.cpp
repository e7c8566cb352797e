// Screen layout and paging, and the full redraw.
#include "screen/layout.h"

#include "console/console.h"
#include "platform/text.h"
#include "screen/display.h"
#include "screen/message.h"

int16_t columns;
int16_t page_lines;
int16_t total_lines;
Cell cursor;

int16_t lines_per_page()
{
    return page_lines > 0 ? page_lines : 1;
}

namespace {

// total_lines as a divisor, as lines_per_page is page_lines.
int16_t list_lines()
{
    return total_lines > 0 ? total_lines : 1;
}

// Display position of a cell, in 32 bits so that no cell's overflows.
int32_t position_of(int16_t column, int16_t line, int16_t page)
{
    return static_cast<int32_t>(total_lines) * column + static_cast<int32_t>(page_lines) * page + line;
}

}  // namespace

void reset_cursor()
{
    cursor = Cell{0, 0, 0};
}

int16_t bottom_row()
{
    return static_cast<int16_t>(screen_rows > 0 ? screen_rows - 1 : 0);
}

int16_t status_row()
{
    return static_cast<int16_t>(screen_rows - 2);
}

int16_t last_listing_row()
{
    return static_cast<int16_t>(screen_rows - 3);
}

bool position_valid(int16_t column, int16_t line, int16_t page)
{
    if (column < 0 || column >= columns) return false;
    if (line < 0 || line >= page_lines) return false;
    int32_t list_line = static_cast<int32_t>(page_lines) * page + line;
    if (list_line < 0 || list_line >= total_lines) return false;
    return position_of(column, line, page) < entry_count();
}

FileEntry* entry_at_cell(int16_t column, int16_t line, int16_t page)
{
    int32_t position = position_of(column, line, page);
    if (position < 0 || position >= entry_count()) return nullptr;
    return entry_at(static_cast<int16_t>(position));
}

int16_t page_count()
{
    return static_cast<int16_t>((list_lines() - 1) / lines_per_page() + 1);
}

void count_list_lines()
{
    int16_t per_line = columns > 0 ? columns : 1;
    total_lines = static_cast<int16_t>((entry_table.count - 1) / per_line + 1);
}

void read_listing()
{
    read_directory();
    count_list_lines();
}

Cell cell_of_line(int16_t column, int32_t g)
{
    return Cell{column, static_cast<int16_t>(g % lines_per_page()), static_cast<int16_t>(g / lines_per_page())};
}

Cell cell_of_position(int32_t n)
{
    if (n < 0) n = 0;
    return cell_of_line(static_cast<int16_t>(n / list_lines()), n % list_lines());
}

void set_cursor_to_position(int16_t n)
{
    cursor = cell_of_position(n);
}

namespace {

// The screen size as the console reports it now, and the layout values.
void take_screen_size()
{
    con_init();
    columns = static_cast<int16_t>(screen_cols / CELL_WIDTH);
    if (columns < 1) columns = 1;
    page_lines = last_listing_row();
    if (page_lines < 1) page_lines = 1;
}

void draw_all()
{
    if (!position_valid(cursor.column, cursor.line, cursor.page)) reset_cursor();
    draw_screen();
    draw_cursor_status();
}

// The name of the entry the cursor stood on before the table was emptied
// or read again ("" for none), and whether the listing is of another
// directory now, where that name means nothing.
char cursor_entry[NAME_SIZE];
bool listing_left = false;

}  // namespace

void keep_cursor_entry()
{
    const FileEntry* entry = entry_at_cell(cursor.column, cursor.line, cursor.page);
    text_copy(cursor_entry, entry != nullptr ? entry->name : "", sizeof cursor_entry);
}

void leave_listing()
{
    reset_cursor();
    listing_left = true;
}

void redraw()
{
    // Taken before the new screen size changes what the cursor's cell
    // designates; an emptied table has kept its cursor entry already.
    if (listing_left)
        cursor_entry[0] = '\0';
    else if (entry_count() > 0)
        keep_cursor_entry();
    listing_left = false;
    take_screen_size();
    read_listing();
    // The cursor stays on the entry the user chose, wherever a command has
    // made it go in the listing; only when it is gone does the cell count.
    int16_t p = cursor_entry[0] != '\0' ? find_entry(cursor_entry) : -1;
    if (p >= 0) set_cursor_to_position(p);
    cursor_entry[0] = '\0';
    draw_all();
}

void redraw_resized()
{
    bool on_entry = position_valid(cursor.column, cursor.line, cursor.page);
    int32_t position = position_of(cursor.column, cursor.line, cursor.page);
    take_screen_size();
    count_list_lines();
    if (on_entry) set_cursor_to_position(static_cast<int16_t>(position));
    draw_all();
    listing_covered = 0;
}
