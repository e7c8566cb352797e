// File-name completion on Tab: the names that begin with the word before
// the cursor, shown in a block over the lower half of the listing under a
// reverse-video bar, and the word completed as far as they agree.
#include "lineinput/complete.h"

#include "console/console.h"
#include "lineinput/prompt.h"
#include "listing/paths.h"
#include "platform/dos.h"
#include "platform/text.h"
#include "screen/display.h"
#include "screen/layout.h"
#include "screen/message.h"

namespace {

// The bar stands on row 11, over the lower half of the listing. A screen
// too short for a row of candidates below it there (under 15 rows) gives
// the block every row from the listing's first down to its last.
const int16_t BAR_ROW = 11;
const int16_t SHORT_BAR_ROW = 1;
// A screen too small for the block still completes; it then looks at no
// more candidates than the listing itself can hold.
const int16_t UNDRAWN_LIMIT = MAX_ENTRIES;

const char BAR_TEXT[] = " Complement";

int16_t bar_row()
{
    return BAR_ROW + 1 <= last_listing_row() ? BAR_ROW : SHORT_BAR_ROW;
}

// The block needs at least one listing row below the bar, and one cell's
// width.
bool block_fits()
{
    return bar_row() + 1 <= last_listing_row() && screen_cols >= CELL_WIDTH;
}

void draw_bar()
{
    con_locate(0, bar_row());
    con_reverse();
    int16_t written = 0;
    for (; BAR_TEXT[written] != '\0' && written < screen_cols; ++written)
        con_putc(static_cast<uint8_t>(BAR_TEXT[written]));
    for (; written < screen_cols; ++written) con_putc(' ');
    con_normal();
}

bool is_separator(char c)
{
    return c == '/' || c == '\\';
}

// Builds the search pattern for the word of LENGTH characters at WORD:
// the word with a '~' at its start replaced, then "*" or "*.*". False when
// the pattern would not fit in LINE_LENGTH characters.
bool build_pattern(char* pattern, const char* word, int length, bool name_has_dot)
{
    const char* suffix = name_has_dot ? "*" : "*.*";
    int expanded = length + text_length(suffix);
    if (home_directory != nullptr && length > 0 && word[0] == '~')
        expanded += text_length(home_directory) - 1;
    if (expanded > LINE_LENGTH) return false;
    for (int i = 0; i < length; ++i) pattern[i] = word[i];
    pattern[length] = '\0';
    expand_home(pattern);
    text_append(pattern, suffix, LINE_SIZE);
    return true;
}

// The leading characters A and B share, whole characters only: two names
// that differ in a trail byte share nothing of that character.
int16_t shared_length(const char* a, const char* b)
{
    int16_t n = 0;
    while (n < NAME_SIZE - 1 && a[n] != '\0' && a[n] == b[n]) ++n;
    return static_cast<int16_t>(char_boundary_at(a, n));
}

}  // namespace

bool complete(char* answer, int16_t cursor_offset)
{
    listing_covered = 1;
    con_save_cursor();
    con_hide_cursor();
    bool drawn = block_fits();
    if (drawn) draw_bar();

    // The word: back from the cursor to the nearest blank, character by
    // character, so that the trail byte of a double-byte character (a 5Ch
    // among them) is never taken for a separator.
    int16_t word_start = 0;
    for (int16_t i = 0; i < cursor_offset; i = static_cast<int16_t>(i + char_length(answer + i)))
        if (answer[i] == ' ') word_start = static_cast<int16_t>(i + 1);
    // Its name part: after the last '/' or '\', else after the first ':'.
    int16_t name_start = word_start;
    int16_t colon_end = -1;
    bool separated = false;
    for (int16_t i = word_start; i < cursor_offset; i = static_cast<int16_t>(i + char_length(answer + i))) {
        if (is_separator(answer[i])) {
            name_start = static_cast<int16_t>(i + 1);
            separated = true;
        } else if (answer[i] == ':' && colon_end < 0) {
            colon_end = static_cast<int16_t>(i + 1);
        }
    }
    if (!separated && colon_end >= 0) name_start = colon_end;
    int16_t name_length = static_cast<int16_t>(cursor_offset - name_start);
    bool name_has_dot = false;
    for (int16_t i = name_start; i < cursor_offset; ++i)
        if (answer[i] == '.') name_has_dot = true;

    char pattern[LINE_SIZE];
    bool searchable = build_pattern(pattern, answer + word_start, cursor_offset - word_start,
                                    name_has_dot);

    char prefix[NAME_SIZE] = "";
    char last_name[NAME_SIZE] = "";
    uint8_t last_attribute = 0;
    bool one_candidate = false;
    int16_t seen = 0;
    int16_t x = 0;
    int16_t y = static_cast<int16_t>(bar_row() + 1);
    if (drawn) {
        con_locate(0, y);
        con_clear_eol();
    }

    FindRecord record;
    bool found = searchable && dos_find_first(pattern, 0xFF, &record);
    while (found) {
        if ((record.attribute & ATTR_VOLUME) == 0) {
            char name[NAME_SIZE];
            // The copy takes at most NAME_LENGTH characters, terminated or not.
            text_copy(name, record.name, NAME_SIZE);
            normalize_path(name);
            bool directory = (record.attribute & ATTR_DIRECTORY) != 0;
            if (seen == 0) {
                one_candidate = true;
                text_copy(prefix, name, NAME_SIZE);
            } else {
                one_candidate = false;
                prefix[shared_length(prefix, name)] = '\0';
            }
            ++seen;
            text_copy(last_name, name, NAME_SIZE);
            last_attribute = record.attribute;
            if (drawn) {
                put_chars(name, CELL_WIDTH - 1);
                if (directory) con_putc('/');
                x = static_cast<int16_t>(x + CELL_WIDTH);
                if (x < screen_cols - CELL_WIDTH) {
                    con_locate(x, y);
                } else {
                    x = 0;
                    ++y;
                    if (y >= status_row()) break;  // the block is full
                    con_locate(0, y);
                    con_clear_eol();
                }
            } else if (seen >= UNDRAWN_LIMIT) {
                break;
            }
        }
        found = dos_find_next(&record);
    }
    if (drawn) {
        for (int16_t r = static_cast<int16_t>(y + 1); r <= last_listing_row(); ++r) {
            con_locate(0, r);
            con_clear_eol();
        }
    }

    const char* completion = nullptr;
    if (one_candidate) {
        // A name part longer than NAME_LENGTH characters never equals a name.
        if ((last_attribute & ATTR_DIRECTORY) != 0 && name_length < NAME_SIZE) {
            bool same = name_length == text_length(last_name);
            for (int16_t i = 0; same && i < name_length; ++i)
                same = answer[name_start + i] == last_name[i];
            if (same) return true;
        }
        completion = last_name;
    } else if (prefix[0] != '\0') {
        completion = prefix;
    }

    if (completion != nullptr) {
        // The directory part stays; the name part gives way to the
        // completion and the rest of the line follows it, as long as the
        // line still fits in edit_buffer.
        int16_t length = static_cast<int16_t>(text_length(completion));
        int line_end = static_cast<int>(answer - edit_buffer) + text_length(answer);
        if (line_end - name_length + length < EDIT_BUFFER_SIZE) {
            move_text(answer + name_start + length, answer + cursor_offset);
            for (int16_t i = 0; i < length; ++i) answer[name_start + i] = completion[i];
        }
    }
    con_show_cursor();
    con_restore_cursor();
    return false;
}
