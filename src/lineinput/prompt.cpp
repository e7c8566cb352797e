// The prompt line on the bottom row: a small line editor with horizontal
// scrolling, an eight-answer history and Tab completion.
#include "lineinput/prompt.h"

#include "console/console.h"
#include "lineinput/complete.h"
#include "lineinput/prompt_keys.h"
#include "listing/paths.h"
#include "platform/dos.h"
#include "platform/overlay.h"
#include "platform/text.h"
#include "screen/display.h"
#include "screen/layout.h"
#include "screen/message.h"
#include "screen/messages.h"

char* home_directory;
char edit_buffer[EDIT_BUFFER_SIZE] SCRATCH_BUFFER;
int16_t line_length;
int16_t prompt_length;
int16_t scroll_offset;
int16_t cursor_x;
char history[HISTORY_SIZE][LINE_SIZE];

namespace {

// The bytes of a character typed so far, held until it is whole: nothing
// of it is in the line or on the screen before then.
char held[5];
int held_count;

int16_t char_at(int16_t index)
{
    return static_cast<int16_t>(char_length(edit_buffer + index));
}

// The cells the characters of the line from index FROM up to TO take.
int16_t cells_between(int16_t from, int16_t to)
{
    int16_t cells = 0;
    for (int16_t i = from; i < to && edit_buffer[i] != '\0'; i = static_cast<int16_t>(i + char_at(i)))
        cells = static_cast<int16_t>(cells + char_cells(edit_buffer + i));
    return cells;
}

// The index of the character whose cells begin in column cursor_x of the
// window; the window and the cursor always stand on characters' starts.
int16_t cursor_index()
{
    int16_t index = scroll_offset;
    for (int16_t x = 0; x < cursor_x && edit_buffer[index] != '\0'; index = static_cast<int16_t>(index + char_at(index)))
        x = static_cast<int16_t>(x + char_cells(edit_buffer + index));
    return index;
}

// The prompt row's last column, which is never written. A console that
// reports no width at all still gets column 0, so the cursor never leaves
// the row and its index always agrees with the line.
int16_t last_column()
{
    return static_cast<int16_t>(screen_cols > 1 ? screen_cols - 1 : 0);
}

// The cursor to the character at INDEX. The window moves by whole
// characters, as far as it must and no further: back to INDEX when that
// lies before it, on until INDEX is no further from its start than the
// last column.
void place_cursor(int16_t index)
{
    if (index < scroll_offset) scroll_offset = index;
    int16_t cells = cells_between(scroll_offset, index);
    while (cells > last_column() && scroll_offset < index) {
        cells = static_cast<int16_t>(cells - char_cells(edit_buffer + scroll_offset));
        scroll_offset = static_cast<int16_t>(scroll_offset + char_at(scroll_offset));
    }
    cursor_x = cells;
}

// Where the window starts when the end of the line stands in it as far to
// the right as it can.
int16_t end_window_start()
{
    int16_t start = 0;
    int16_t cells = cells_between(0, line_length);
    while (cells > last_column() && start < line_length) {
        cells = static_cast<int16_t>(cells - char_cells(edit_buffer + start));
        start = static_cast<int16_t>(start + char_at(start));
    }
    return start;
}

void view_to_end()
{
    scroll_offset = end_window_start();
    cursor_x = cells_between(scroll_offset, line_length);
}

// The last column of the prompt row is never written: the cursor stands
// there when it is right behind the last character shown. A character
// that would reach it is left out.
void draw_edit_line()
{
    int16_t row = bottom_row();
    con_hide_cursor();
    con_locate(0, row);
    put_chars(edit_buffer + scroll_offset, last_column());
    con_clear_eol();
    con_locate(cursor_x, row);
    con_show_cursor();
}

// The start of the answer. A prompt text too long for the row (the program
// has none) leaves the cursor in the last column, the view scrolled to it.
void view_to_start()
{
    scroll_offset = 0;
    place_cursor(prompt_length);
}

// After the row changed its width: the cursor stays on its character, and
// the view scrolls no further than the row needs.
void view_keeping_cursor()
{
    int16_t index = cursor_index();
    int16_t end_start = end_window_start();
    if (scroll_offset > end_start) scroll_offset = end_start;
    place_cursor(index);
}

// The character before the cursor, never one of the prompt text.
int16_t char_before(int16_t cursor)
{
    int16_t start = static_cast<int16_t>(char_start_before(edit_buffer, cursor));
    return start < prompt_length ? prompt_length : start;
}

void delete_char_at(int16_t cursor)
{
    int16_t length = char_at(cursor);
    move_text(edit_buffer + cursor, edit_buffer + cursor + length);
    line_length = static_cast<int16_t>(line_length - length);
}

void delete_char_before(int16_t cursor)
{
    int16_t start = char_before(cursor);
    move_text(edit_buffer + start, edit_buffer + cursor);
    line_length = static_cast<int16_t>(line_length - (cursor - start));
    place_cursor(start);
}

// A byte from the blank up: held until its character is whole, then the
// character is inserted at the cursor if the line has room for it all.
// Bytes that begin no character are dropped, the first of them first, so
// that a byte typed after a lone lead byte still counts for itself.
void type_byte(uint8_t byte, int16_t cursor)
{
    held[held_count++] = static_cast<char>(byte);
    held[held_count] = '\0';
    for (;;) {
        if (char_is_begun(held, held_count)) return;
        if (char_length(held) == held_count && !char_is_broken(held)) break;
        for (int i = 0; i < held_count; ++i) held[i] = held[i + 1];
        if (--held_count == 0) return;
    }
    int count = held_count;
    held_count = 0;
    if (line_length + count > LINE_LENGTH) return;
    move_text(edit_buffer + cursor + count, edit_buffer + cursor);
    for (int i = 0; i < count; ++i) edit_buffer[cursor + i] = held[i];
    line_length = static_cast<int16_t>(line_length + count);
    place_cursor(static_cast<int16_t>(cursor + count));
    draw_edit_line();
}

void recall(int16_t index)
{
    // A long entry after a longer prompt text is cut before a character.
    int keep = char_boundary_at(history[index], LINE_LENGTH - prompt_length);
    int copied = text_copy(edit_buffer + prompt_length, history[index], keep + 1);
    line_length = static_cast<int16_t>(prompt_length + copied);
    view_to_end();
    draw_edit_line();
}

void add_to_history()
{
    for (int i = 1; i < HISTORY_SIZE; ++i) text_copy(history[i - 1], history[i], LINE_SIZE);
    text_copy(history[HISTORY_SIZE - 1], edit_buffer + prompt_length, LINE_SIZE);
}

// Tab: completion may lengthen the line by a '/' and a name beyond
// LINE_LENGTH; edit_buffer has room for that, and the line is cut back here.
void tab_complete()
{
    int16_t cursor = cursor_index();
    int16_t offset = static_cast<int16_t>(cursor - prompt_length);
    if (complete(edit_buffer + prompt_length, offset)) {
        move_text(edit_buffer + cursor + 1, edit_buffer + cursor);
        edit_buffer[cursor] = command_separator();
        complete(edit_buffer + prompt_length, static_cast<int16_t>(offset + 1));
    }
    int length = text_length(edit_buffer);
    if (length > LINE_LENGTH) {
        length = char_boundary_at(edit_buffer, LINE_LENGTH);
        edit_buffer[length] = '\0';
    }
    line_length = static_cast<int16_t>(length);
    view_to_end();
    draw_edit_line();
}

// The key loop: true when Enter accepted the line, false when it was
// cancelled (Ctrl-G, Esc, or the end of redirected keys).
bool edit_line()
{
    int16_t history_index = HISTORY_SIZE;
    held_count = 0;
    con_show_cursor();
    for (;;) {
        int key = prompt_action(con_read_key_or_redraw());
        if (key != KEY_REDRAW) critical_message_pending = 0;
        // A key that is no byte of a character drops one begun.
        if (key < 0x20 && key != KEY_REDRAW) held_count = 0;
        int16_t cursor = cursor_index();
        switch (key) {
        case KEY_REDRAW:
            // The listing at the new size, which also does away with a
            // completion block, then the line as it was.
            redraw_resized();
            view_keeping_cursor();
            draw_edit_line();
            break;
        case EDIT_START:
            if (cursor > 0) {
                view_to_start();
                draw_edit_line();
            }
            break;
        case EDIT_END:
            if (cursor < line_length) {
                view_to_end();
                draw_edit_line();
            }
            break;
        case EDIT_LEFT:
            if (cursor > prompt_length) {
                place_cursor(char_before(cursor));
                draw_edit_line();
            }
            break;
        case EDIT_RIGHT:
            if (cursor < line_length) {
                place_cursor(static_cast<int16_t>(cursor + char_at(cursor)));
                draw_edit_line();
            }
            break;
        case EDIT_DELETE:
            if (cursor < line_length) {
                delete_char_at(cursor);
                draw_edit_line();
            }
            break;
        case EDIT_BACKSPACE:
            if (cursor > prompt_length) {
                delete_char_before(cursor);
                draw_edit_line();
            }
            break;
        case EDIT_KILL:
            // The screen cursor already stands at the cursor's place.
            con_clear_eol();
            edit_buffer[cursor] = '\0';
            line_length = cursor;
            break;
        case EDIT_OLDER:
            if (history_index - 1 >= 0) {
                --history_index;
                recall(history_index);
            }
            break;
        case EDIT_NEWER:
            if (history_index + 1 < HISTORY_SIZE) {
                ++history_index;
                recall(history_index);
            }
            break;
        case EDIT_COMPLETE:
            tab_complete();
            break;
        case EDIT_ACCEPT:
            con_hide_cursor();
            add_to_history();
            return true;
        case EDIT_CANCEL:
        case KEY_END:
            con_hide_cursor();
            edit_buffer[prompt_length] = '\0';
            line_length = prompt_length;
            return false;
        default:
            if (key >= 0x20 && key <= 0xFF) type_byte(static_cast<uint8_t>(key), cursor);
            break;
        }
    }
}

// The prompt itself: TEXT on the bottom row, then the line editor.
bool ask_line(const char* text, char* answer)
{
    listing_covered = 0;
    line_length = static_cast<int16_t>(text_copy(edit_buffer, text, LINE_SIZE));
    prompt_length = line_length;
    view_to_end();
    draw_edit_line();
    if (edit_line() && edit_buffer[prompt_length] != '\0') {
        text_copy(answer, edit_buffer + prompt_length, LINE_SIZE);
        expand_home(answer);
        return true;
    }
    show_cancel();
    return false;
}

}  // namespace

bool prompt(const char* text, char* answer)
{
    // The prompt stands under a whole listing, and what it draws again of
    // the listing is drawn whole.
    finish_listing(true);
    bool whole_before = draw_whole(true);
    bool accepted = ask_line(text, answer);
    draw_whole(whole_before);
    return accepted;
}

void show_cancel()
{
    // A listing the completion block covers is read and drawn again whole
    // instead.
    if (listing_covered) {
        redraw();
        return;
    }
    show_message(MESSAGE_QUIT);
}

void move_text(char* destination, char* source)
{
    if (destination < source) {
        int i = 0;
        do {
            destination[i] = source[i];
        } while (source[i++] != '\0');
    } else if (destination > source) {
        int n = text_length(source);
        for (int i = n; i >= 0; --i) destination[i] = source[i];
    }
}

void expand_home(char* text)
{
    if (home_directory == nullptr) return;
    int n = text_length(home_directory);
    // Only a '~' that begins a word stands for the home directory: one
    // inside a word is part of a name (the 8.3 alias "mylong~1.txt").
    bool word_start = true;
    int at = 0;
    while (text[at] != '\0') {
        if (text[at] != '~' || !word_start) {
            word_start = text[at] == ' ';
            ++at;
            continue;
        }
        if (at + n >= LINE_LENGTH) {
            // The home directory alone reaches the limit: the rest is
            // dropped, and a character that does not fit whole with it.
            int keep = char_boundary_at(home_directory, LINE_LENGTH - at);
            for (int i = 0; i < keep; ++i) text[at + i] = home_directory[i];
            text[at + keep] = '\0';
            use_command_separator(text + at, keep);
            return;
        }
        // Keep as much of the text after the '~' as fits behind the home
        // directory within LINE_LENGTH characters, in whole characters.
        char* rest = text + at + 1;
        int room = LINE_LENGTH - at - n;
        if (text_length(rest) > room) rest[char_boundary_at(rest, room)] = '\0';
        move_text(text + at + n, rest);
        for (int i = 0; i < n; ++i) text[at + i] = home_directory[i];
        // The home directory is zo's text, and so is the separator of "~/":
        // both take the form the command interpreter reads as a path.
        use_command_separator(text + at, text[at + n] == '/' ? n + 1 : n);
        at += n;
        word_start = false;
    }
}
