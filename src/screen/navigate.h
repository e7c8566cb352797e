// Cursor movement and marking, for the keys the command loop binds to them.
#pragma once
#include <stdint.h>

enum class Move : uint8_t {
    Up,
    Down,
    Left,
    Right,
    NextPage,
    PreviousPage,
    PageTop,     // column 0, line 0 of the page
    ToggleMark,  // each of the three marks, then down
    SetMark,
    ClearMark,
};

void navigate(int16_t column, int16_t line, int16_t page, Move move);
// Moves the cursor onto the cell of display position POSITION, drawing as
// a move does; nothing when it stands there already.
void move_cursor_to(int16_t position);
