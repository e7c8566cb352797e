// The console interface that everything on the screen goes through.
//
// Each deliverable links exactly one backend (ansi.cpp, pc98.cpp or
// fmr.cpp); shared.cpp holds the operations that every backend builds on
// its own con_putc.
#pragma once
#include <stdint.h>

// Set by con_init only.
extern int16_t screen_cols;
extern int16_t screen_rows;

// Particular to a backend.
void con_init();
void con_putc(uint16_t character);
// con_putc of each of the COUNT bytes at TEXT, in order (a zero byte too);
// where the backend collects its bytes, as one run.
void con_write(const char* text, int count);
void con_clear();
void con_locate(int16_t column, int16_t row);  // both from 0
void con_save_cursor();
void con_restore_cursor();
void con_show_cursor();
void con_hide_cursor();
// The line to print instead of taking the screen when this is not the
// machine whose console the backend drives; nullptr when it is.
const char* con_wrong_machine();
// Once the machine is accepted: notes what of the console's state zo
// changes and must leave as it found it (the PC98's text attribute), also
// for the ends the platform makes itself (dos_set_end_text).
void con_take();
// Puts that state back, and writes what waits (con_flush): at every end
// after con_take, and before each program zo starts; con_resume gives zo
// its own again after the program.
void con_leave();
void con_resume();

// Output. zo-ansi and zo-pc98 collect what the operations write and hand
// it to DOS in blocks (function 40h on the standard output handle): the
// screen shows it once con_flush has written what waits. Every key read
// (con_read_key, con_read_key_or_redraw) writes it first, and so do the
// cursor shown (and on zo-ansi hidden, and con_init, which the host's
// terminal answers in its own output) and on zo-pc98 a cursor saved, which
// the console's work area gives; the callers call it before a program
// runs, before anything is written another way (dos_write_stdout) and at
// every end. zo-fmr writes every byte at once: nothing waits there.
void con_flush();
// With ON, from now on every byte, move and clear goes out at once through
// the console's own services, which a critical-error handler may call (DOS
// function 06h, the PC98's INT DCh; no handle write), what waits first;
// nothing goes into the buffer then, so it also serves when the buffer's
// memory may be gone. zo-pc98 draws so throughout when its standard output
// is not the console. Returns the setting before, to be put back.
bool con_write_through(bool on);

// The keyboard, read through DOS: the next key, whole (console/keys.h), or
// KEY_END once redirected keys have ended; with _or_redraw also KEY_REDRAW
// once when the screen is to be drawn anew. con_key_waiting: a key can be
// read without waiting.
int  con_read_key();
int  con_read_key_or_redraw();
bool con_key_waiting();
// The machine's key assignments (the PC98's function and editing keys):
// zo's own while zo reads keys, the user's while a program zo started runs
// and once zo has ended. Nothing on a console without them.
void con_keys_for_zo();
void con_keys_for_user();
// After a program zo ran: true when a Ctrl-C or Ctrl-Break that DOS took
// (BREAK on) ended it, by the signs that remain: the interpreter's end type
// (dos_break_ended_run) and, on an ANSI console, whose machine may be an
// IBM PC compatible, the BIOS's note of a Ctrl-Break press
// (dos_break_pressed), which con_keys_for_user clears before each program.
// The PC98 and the FMR-CARD keep no such note.
bool con_run_broken();

// Shared by all backends (shared.cpp), sending bytes through con_putc.
void con_puts(const char* text);
void con_return();
void con_clear_eol();
void con_reverse();
void con_normal();

// For the PC98 and FMR-CARD backends (machine.cpp): true when the machine is
// no IBM PC compatible and interrupt SERVICE, the console service the
// backend calls, has a handler.
bool machine_has_console(uint8_t service);
// True when the machine keeps the PC98 BIOS's keyboard buffer in its work
// area, as every PC98 does and other machines do not.
bool machine_is_pc98();

// The lead-byte ranges of the double-byte characters the console shows, as
// pairs of first and last byte ended by 0, 0, into TABLE (SIZE bytes, room
// for the end included): Shift JIS on the PC98 and the FMR-CARD; on an ANSI
// console the system's own table, empty for single-byte code pages.
void con_lead_byte_table(uint8_t* table, int size);
