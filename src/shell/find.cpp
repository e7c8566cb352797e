// Find: a directory (or drive) is entered; any other text moves the cursor
// to the name it shares the longest beginning with.
#include "lineinput/prompt.h"
#include "listing/entries.h"
#include "listing/paths.h"
#include "screen/layout.h"
#include "screen/message.h"
#include "screen/messages.h"
#include "screen/navigate.h"
#include "shell/shell.h"

void find_command()
{
    char answer[LINE_SIZE];
    answer[0] = '\0';
    if (!prompt(ASK_FIND, answer)) return;

    if (is_directory(answer)) {
        // Refused with a reason (the host): back where the user was, the
        // listing as it stands, and the bottom row says why.
        if (answer[1] == ':') {
            get_current_dir(previous_directory);
            critical_error_flag = 0;
            bool entered = change_drive_dir(answer);
            if (critical_error_flag) {
                // The drive did not answer: back where the user came from.
                change_drive_dir(previous_directory);
            } else if (!entered && note_refusal(answer)) {
                change_drive_dir(previous_directory);
                say_refusal();
                return;
            } else {
                leave_listing();
            }
        } else {
            if (!change_drive_dir(answer) && note_refusal(answer)) {
                say_refusal();
                return;
            }
            leave_listing();
        }
        redraw();
        return;
    }

    int16_t n = best_prefix_match(answer);
    if (n < 0) {
        show_message(MESSAGE_NOT_FOUND);
    } else if (listing_covered) {
        // Completion has written over the listing: it is drawn again with
        // the cursor on the name.
        set_cursor_to_position(n);
        mend_listing();
    } else {
        move_cursor_to(n);
    }
}
