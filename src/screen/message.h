// The bottom row outside the prompt: the one writer of its messages, and
// a critical error's message, which stands there until the next key. The
// prompt line is the row's other writer.
#pragma once
#include <stdint.h>

// The completion block stands over the listing. Set by completion; cleared
// when a prompt starts (its own block is the one that counts), when the
// listing is mended and by the resize redraw. The full redraw of the
// cancel indication leaves it as it is.
extern uint8_t listing_covered;
// Draws the listing a completion block covers again, from the table as it
// stands (the marks stay), and its cursor and status line.
void mend_listing();
// Writes TEXT on the cleared bottom row, a covered listing mended first.
void show_message(const char* text);

// A critical-error message not yet followed by a key: a redraw writes it
// again on the bottom row.
extern volatile uint8_t critical_message_pending;
// Writes the message of critical error CODE on the bottom row, then a line
// feed, and keeps it pending. Only the console's character output is used:
// inside a critical error DOS allows no other services.
void write_critical_message(int code);
// Writes a pending message again (the screen has been cleared under it).
void show_critical_message();
