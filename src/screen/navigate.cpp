// Cursor movement and marking.
#include "screen/navigate.h"

#include "listing/entries.h"
#include "platform/text.h"
#include "screen/display.h"
#include "screen/layout.h"

namespace {

bool same_cell(const Cell& a, const Cell& b)
{
    return a.column == b.column && a.line == b.line && a.page == b.page;
}

// Where a target that designates no entry lands, by the edge rules:
// up and down walk the display order and wrap at its ends, left and right
// wrap to the neighbouring list line.
Cell settle_edge(const Cell& from, const Cell& target)
{
    // Worked case: 10 entries in 3 columns make 4 list lines, so the columns hold positions 0-3,
    // 4-7 and 8-9. Down from 3 gives n = 4, the top of column 1. Right from 6 gives n = 10, past
    // the end, and lands on 3, the start of the next line. Left from 3 gives n = -1 and lands on
    // 6, as column 2 has no entry on that line.
    int32_t n = static_cast<int32_t>(total_lines) * target.column + static_cast<int32_t>(page_lines) * target.page +
                target.line;
    int32_t g = static_cast<int32_t>(page_lines) * target.page + target.line;
    bool vertical = target.column == from.column;
    int16_t count = entry_count();

    if (n < 0) {
        if (vertical) return cell_of_position(count - 1);
        int32_t above = g - 1;
        if (above < 0) above = total_lines - 1;
        // An empty listing in one column has total_lines 0, which leaves -1 here.
        if (above < 0) above = 0;
        Cell cell = cell_of_line(static_cast<int16_t>(columns - 1), above);
        while (cell.column > 0 && !position_valid(cell.column, cell.line, cell.page)) --cell.column;
        return cell;
    }
    if (n >= count) {
        if (vertical) return Cell{0, 0, 0};
        int32_t below = g + 1;
        if (below >= total_lines) below = 0;
        return cell_of_line(0, below);
    }
    return cell_of_position(n);
}

// Moves the cursor from FROM onto NEW_CELL: within a page only the old cell
// and the cursor are drawn again, across pages the whole screen.
void move_cursor(const Cell& from, const Cell& new_cell)
{
    bool same_page = new_cell.page == from.page;
    // Drawn plain, the old cell loses its reverse video and shows a mark just changed.
    if (same_page) draw_cell(from.column, from.line, from.page);
    // Set before drawing, because draw_screen takes the page, and draw_cursor_status the cell,
    // from cursor.
    cursor = new_cell;
    if (!same_page) draw_screen();
    draw_cursor_status();
}

void settle(const Cell& from, const Cell& target)
{
    // Compared before the edge rules: in a listing of one entry, a step down wraps back to the
    // same cell, yet that cell is still redrawn with its new mark.
    if (same_cell(target, from)) return;
    if (position_valid(target.column, target.line, target.page))
        move_cursor(from, target);
    else
        move_cursor(from, settle_edge(from, target));
}

enum class Marking { Toggle, Set, Clear };

// ".." is never marked.
void change_mark(const Cell& at, Marking how)
{
    FileEntry* entry = entry_at_cell(at.column, at.line, at.page);
    if (entry == nullptr || text_equal(entry->name, "..")) return;
    switch (how) {
    case Marking::Toggle:
        entry->mark = entry->mark == EntryMark::Marked ? EntryMark::Unmarked : EntryMark::Marked;
        break;
    case Marking::Set: entry->mark = EntryMark::Marked; break;
    case Marking::Clear: entry->mark = EntryMark::Unmarked; break;
    }
}

}  // namespace

// Marks are changed first and drawn by the move that follows, since change_mark draws nothing
// itself.
void navigate(int16_t column, int16_t line, int16_t page, Move move)
{
    const Cell from{column, line, page};
    Cell target = from;
    switch (move) {
    case Move::Up:
        --target.line;
        break;
    case Move::Down:
        ++target.line;
        break;
    case Move::Left:
        --target.column;
        break;
    case Move::Right:
        ++target.column;
        break;
    case Move::NextPage:
        target = Cell{0, 0, static_cast<int16_t>(page + 1)};
        // With 45 list lines and 20 to a page, page 2 is the last: 3 * 20 >= 45 wraps to page 0,
        // and going back from page 0 gives 44 / 20 = 2.
        if (static_cast<int32_t>(page + 1) * page_lines >= total_lines) target.page = 0;
        break;
    case Move::PreviousPage:
        target = Cell{0, 0, static_cast<int16_t>(page - 1)};
        if (target.page < 0) target.page = static_cast<int16_t>((total_lines - 1) / lines_per_page());
        break;
    case Move::PageTop:
        target = Cell{0, 0, page};
        break;
    case Move::ToggleMark:
        change_mark(from, Marking::Toggle);
        ++target.line;
        break;
    case Move::SetMark:
        change_mark(from, Marking::Set);
        ++target.line;
        break;
    case Move::ClearMark:
        change_mark(from, Marking::Clear);
        ++target.line;
        break;
    }
    settle(from, target);
}

// A negative position means the first entry. No edge rule applies here, so a position past the
// last entry leaves the cursor on an empty cell.
void move_cursor_to(int16_t position)
{
    const Cell from = cursor;
    Cell target = cell_of_position(position);
    if (!same_cell(target, from)) move_cursor(from, target);
}
