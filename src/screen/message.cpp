// The bottom row outside the prompt.
#include "screen/message.h"

#include "console/console.h"
#include "platform/text.h"
#include "screen/display.h"
#include "screen/layout.h"
#include "screen/messages.h"

uint8_t listing_covered;
volatile uint8_t critical_message_pending;

namespace {

char critical_message[40];

void locate_bottom_row()
{
    // Before the first redraw (a start directory on a drive not ready) the
    // size is taken here, so the message stands where the screen will
    // show it.
    if (screen_rows <= 0) con_init();
    con_locate(0, bottom_row());
}

}  // namespace

void mend_listing()
{
    if (!listing_covered) return;
    draw_screen();
    draw_cursor_status();
    listing_covered = 0;
}

void show_message(const char* text)
{
    mend_listing();
    con_locate(0, bottom_row());
    con_clear_eol();
    con_puts(text);
}

// Inside a critical error the listing cannot be mended: the message only
// shares the bottom row.
void write_critical_message(int code)
{
    format_text(critical_message, sizeof critical_message, MESSAGE_CRITICAL_ERROR, code);
    locate_bottom_row();
    con_puts(critical_message);
    con_putc('\r');
    con_putc('\n');
    critical_message_pending = 1;
}

void show_critical_message()
{
    if (!critical_message_pending) return;
    locate_bottom_row();
    con_puts(critical_message);
}
