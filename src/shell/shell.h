// The application shell: start-up, the command loop, the destination check
// and the two handlers.
#pragma once
#include <stdint.h>

#include "platform/limits.h"

extern char  start_directory[PATH_SIZE];
extern char  previous_directory[PATH_SIZE];
extern volatile uint8_t critical_error_flag;

// Reads keys at the listing until a confirmed Quit or Enter and End, or
// the end of redirected keys (as Quit); false when a run lost zo's memory
// (memory_lost), and zo must end without it (end_without_memory).
bool command_loop();

// Where an end of zo leaves the user.
enum class LeaveIn : uint8_t {
    BEFORE_START,     // an end before the screen: as things were before zo
    START_DIRECTORY,  // Quit: back in the start directory
    LISTED,           // Enter and End: in the directory being listed
};
// What every end of zo puts back, as its last work before dos_exit: the
// user's key assignments (con_keys_for_user), then with
// BEFORE_START the directory of every drive zo changed and the drive that
// was current before zo started; with START_DIRECTORY those directories
// and then the start directory, its drive current; with LISTED nothing of
// the drives and directories. The platform's exit then puts back BREAK as
// the user had it, and DOS the break and critical-error handling.
void put_back_at_end(LeaveIn place);
// The next key at the listing, at PAUSE and in a series' key test, as
// con_read_key gives it (with OR_REDRAW as con_read_key_or_redraw), but a
// character of several bytes (listing/paths.h: a lead byte of the
// console's table and its trail byte; UTF-8's on the host) is one key,
// KEY_CHARACTER, bound to nothing. Its bytes are taken while they are
// waiting, as an input method hands them over together; a begun character
// that ends early is KEY_CHARACTER too, and a key that does not continue
// it is the next key. command_key_waiting: such a key can be read at once.
int  read_command_key(bool or_redraw = false);
bool command_key_waiting();
// One key (console/keys.h) at the listing, as the command loop takes it:
// what its line of the listing's key table does. True when it ended the
// loop (a confirmed Quit or Enter and End).
bool listing_press(int key);
// After a program left something resident where zo's memory was: the
// start directory back and a line on standard output; the status to end
// with (255).
int end_without_memory();
// What end_without_memory puts back, as dos_run_interpreter takes it for
// an end the platform makes itself while a program runs.
const char* end_directories();
bool check_destination(const char* destination);
// After a change to NAME's directory failed: true where the platform says
// why (the host), and the message " NAME: REASON" is kept for say_refusal;
// false on DOS, whose refused changes are silent.
bool note_refusal(const char* name);
// The message kept, on the bottom row (once).
void say_refusal();
// Find: asks a name; a directory or drive is entered, any other text
// moves the cursor to the listed name it shares the longest beginning with.
void find_command();
void on_critical_error(int code);
void on_break(int signal);
