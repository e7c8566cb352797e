// Find: a directory (or drive) is entered; any other text moves the cursor
// to the name it shares the longest beginning with.
#include "console/console.h"
#include "lineinput/prompt.h"
#include "listing/entries.h"
#include "listing/paths.h"
#include "screen/display.h"
#include "screen/layout.h"
#include "screen/navigate.h"
#include "shell/shell.h"

namespace {

void show_not_found()
{
    con_locate(0, bottom_row());
    con_clear_eol();
    con_puts("Not found");
}

}  // namespace

void find_command()
{
    char answer[LINE_SIZE];
    answer[0] = '\0';
    if (!prompt("Find: ", answer)) return;

    if (is_directory(answer)) {
        if (answer[1] == ':') {
            get_current_dir(previous_directory);
            critical_error_flag = 0;
            change_drive_dir(answer);
            if (critical_error_flag) {
                // The drive did not answer: back where the user came from.
                change_drive_dir(previous_directory);
            } else {
                leave_listing();
            }
        } else {
            change_drive_dir(answer);
            leave_listing();
        }
        redraw();
        return;
    }

    int16_t n = best_prefix_match(answer);
    if (!redraw_pending) {
        if (n >= 0)
            move_cursor_to(n);
        else
            show_not_found();
        return;
    }
    // Completion has written over the listing: draw it again first.
    if (n >= 0) set_cursor_to_position(n);
    draw_screen();
    draw_cursor_status();
    if (n < 0) show_not_found();
}
