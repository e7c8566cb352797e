// The bottom row outside the prompt: where it is, and a critical error's
// message, which stands there until the next key.
#pragma once
#include <stdint.h>

// A critical-error message not yet followed by a key: a redraw writes it
// again on the bottom row.
extern volatile uint8_t critical_message_pending;
// Writes the message of critical error CODE on the bottom row, then a line
// feed, and keeps it pending. Only the console's character output is used:
// inside a critical error DOS allows no other services.
void write_critical_message(int code);
// Writes a pending message again (the screen has been cleared under it).
void show_critical_message();
