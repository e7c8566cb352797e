// The application shell: start-up, the command loop, the destination check
// and the two handlers.
#pragma once
#include <stdint.h>

// Start-up and shutdown; ARGV[0] is the program's own path.
int zo_main(int argc, char** argv);

extern char* home_directory;          // HOME, normalised in place
extern char  start_directory[128];
extern char  previous_directory[128];
extern volatile uint8_t critical_error_flag;
// A critical-error message not yet followed by a key: a redraw writes it
// again on the bottom row.
extern volatile uint8_t critical_message_pending;

void command_loop();
// After a program left something resident where zo's memory was: the
// start directory back, a line on standard output, the end (status 255).
[[noreturn]] void end_without_memory();
bool check_destination(const char* destination);
void on_critical_error(int code);
void on_break(int signal);
void show_critical_message();
