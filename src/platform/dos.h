// The DOS services zo uses, one small function per service.
//
// Three forms implement this interface: msdos/ (the real services through
// int 21h), posix/ (a stand-in over a POSIX host) and the simulated machine
// of the tests. The core never talks to the system any other way.
#pragma once
#include <stdint.h>

#include "platform/limits.h"

// The find record of the directory search (the DOS disk transfer area).
struct FindRecord {
    uint8_t  reserved[21];  // search state, owned by the system
    uint8_t  attribute;     // 15h
    uint16_t time;          // 16h: packed hour, minute, two-second count
    uint16_t date;          // 18h: packed year - 1980, month, day
    uint32_t size;          // 1Ah
    char     name[13];      // 1Eh: up to 12 characters and a terminator
} __attribute__((packed));
static_assert(sizeof(FindRecord) == 43, "the find record is 43 bytes");

enum : uint8_t {
    ATTR_READONLY  = 0x01,
    ATTR_HIDDEN    = 0x02,
    ATTR_SYSTEM    = 0x04,
    ATTR_VOLUME    = 0x08,
    ATTR_DIRECTORY = 0x10,
    ATTR_ARCHIVE   = 0x20,
};

// What dos_read_key returns once keys come from a redirected file that has
// ended (DOS itself would hand back the last byte for ever).
const int KEY_END = -1;
// What dos_read_key_or_redraw returns when the screen must be drawn anew
// before the next key: the host's terminal changed its size, or zo was
// stopped and continued. DOS never reports it.
const int KEY_REDRAW = -2;

// Keyboard.
int  dos_read_key();      // 07h: one byte, no echo, no break check; or KEY_END
bool dos_key_waiting();   // 44h/06h on standard input, break check off around it
// True when standard input is the keyboard (IOCTL 4400h: a character device
// other than NUL; on the host a terminal), where keys can be typed ahead of
// the drawing; false for keys from a file.
bool dos_keys_from_keyboard();
// As dos_read_key, or KEY_REDRAW once when a redraw has become due (a
// dos_terminal_size since then settles it). No key is lost or added.
int  dos_read_key_or_redraw();

// After a Ctrl-C was read on an IBM PC compatible: the BIOS's Ctrl-Break
// flag (bit 7 of 0040:0071h) cleared. FreeDOS's character input returns
// Ctrl-C for as long as it is set, and only its break check clears it.
void dos_forget_break();
// With the user's BREAK on, on an IBM PC compatible: true when the BIOS's
// Ctrl-Break flag (bit 7 of 0040:0071h, which the keyboard handler sets at
// every Ctrl-Break press) is set; it is cleared. False elsewhere (that byte
// is no such flag) and with BREAK off (the press may have been a key that
// a program took).
bool dos_break_pressed();

// The size of the terminal the console is shown on, where the platform
// knows one (the host's terminal); false on DOS, where the console
// backend's own rule gives the size.
bool dos_terminal_size(int16_t* columns, int16_t* rows);

// Directory search (1Ah sets the record as transfer area where it is not
// that already, then 4Eh / 4Fh).
bool dos_find_first(const char* pattern, uint8_t attributes, FindRecord* record);
bool dos_find_next(FindRecord* record);

// Drives and directories.
int  dos_current_drive();                        // 19h: 0 is A:
void dos_select_drive(int drive);                // 0Eh: 0 is A:
bool dos_change_dir(const char* path);           // 3Bh
// Why the last dos_change_dir failed, in the system's own words, where the
// platform says (the host: strerror's text, or "Path too deep for zo" for
// a folder whose DOS path would pass 63 characters); null on DOS, where a
// refused change is silent.
const char* dos_change_dir_failure();
bool dos_current_dir(int drive, char* buffer);   // 47h: drive 0 the current, 1 A:;
                                                 // 64 bytes, no leading backslash
bool dos_get_attributes(const char* path, uint16_t* attributes);  // 4300h
// A drive and its directory as "d:/path": the 64 characters of 47h at most.
const int DRIVE_DIR_SIZE = 3 + 64 + 1;

// Reading a text file (3Dh, 3Fh, 3Eh).
int  dos_open(const char* path);                 // handle, or -1
int  dos_read(int handle, void* buffer, int count);  // bytes read, -1 on error
void dos_close(int handle);

// The environment: the value of NAME inside the program's own environment
// block (so a change made through it is inherited by later programs), or
// null when NAME is not set.
char* dos_getenv(const char* name);

// The lead bytes of double-byte characters, as pairs of first and last byte
// ended by 0, 0: DOS's table (6300h) into TABLE (SIZE bytes, the end
// included); a system without one gives the empty table.
const int LEAD_TABLE_SIZE = 18;  // eight ranges and the end
const uint8_t SHIFT_JIS_LEAD_BYTES[6] = {0x81, 0x9F, 0xE0, 0xFC, 0, 0};
void dos_lead_byte_table(uint8_t* table, int size);
// True where text is UTF-8 (the host's terminal) and the table is not used.
bool dos_utf8_text();
// FROM (pairs ended by 0, 0) into TABLE, as many whole pairs as fit.
inline void copy_lead_bytes(uint8_t* table, int size, const uint8_t* from)
{
    int i = 0;
    for (; i + 3 < size && from[i] != 0; i += 2) {
        table[i] = from[i];
        table[i + 1] = from[i + 1];
    }
    if (i + 1 < size) table[i] = table[i + 1] = 0;
}

// Output. The DOS programs keep the console device of standard output in
// binary mode (IOCTL 4400h/4401h, bit 5) while zo runs, so that DOS looks
// for no Ctrl-C, Ctrl-S or Ctrl-P as it writes zo's blocks; it is put back
// as it was before every program zo starts and at the exit.
void dos_console_out(uint8_t byte);              // 06h, direct console output
// 40h on handle 1: COUNT bytes, whatever they are.
void dos_console_write(const uint8_t* bytes, uint16_t count);
// Where the console is the platform's own terminal (the host's): its cursor
// shown or hidden. Nothing on DOS, where the console backend's operations
// are all there is to the cursor.
void dos_cursor_visible(bool visible);
// True when standard output is the console device (IOCTL 4400h: a device,
// the console's output), not redirected to a file or another device.
bool dos_stdout_is_console();
void dos_write_stdout(const char* text);         // 40h on handle 1, up to the terminator
[[noreturn]] void dos_exit(int status);          // 4Ch

// The switch character (3700h) that begins an option for DOS's own
// commands: '/' unless the system was set otherwise (a DOS without the
// request is taken to use '/'); '-' on a POSIX host.
char dos_switch_character();

// Runs LINE through the command interpreter (COMSPEC, else COMMAND; the
// switch character and C; an empty line starts the interpreter alone) and
// waits until it ends. zo's break and critical-error handlers are not in
// force meanwhile. The caller has checked the length (INTERPRETER_LIMIT).
// The DOS programs give the memory above the entry records back to DOS
// while the interpreter runs, with RELEASE the records' too (they are lost
// then; see forget_entries), and take it again afterwards. False when it
// could not be had back (a program left something resident just above
// zo): zo must end then, using nothing of that memory.
// The DOS programs swap all of zo but a small stub out while the program
// runs (to XMS, EMS or a file, as ZO_SWAP allows) when END_DIRS is given:
// the directories zo's ends put back, each "d:/path", in the order they
// are changed to, ended by an empty text; the last is the start
// directory, whose drive is then selected, and the folder of the swap
// file when TEMP and TMP name none. When the image cannot come back the
// stub ends zo itself with a line, those directories, the BREAK setting
// and status 255.
const int END_DIRS_SIZE = REMEMBERED_DRIVES * DRIVE_DIR_SIZE + PATH_SIZE + 1;  // room for such a list
bool dos_run_interpreter(const char* line, bool release, const char* end_dirs = nullptr);
// True when the last dos_run_interpreter's command could not be found or
// run (a POSIX shell ended with 126 or 127), so that its own message is
// worth a pause; false on DOS, where the outcome is not known.
bool dos_command_not_run();

// The text that puts back what of the console's state zo changed (the
// PC98's text attribute, as one escape sequence), for the ends the stub
// makes itself while a program runs (dos_run_interpreter): it writes the
// text on standard output before its line. At most END_TEXT_SIZE bytes;
// nothing until it is set.
const int END_TEXT_SIZE = 15;
void dos_set_end_text(const char* text);

// After dos_run_interpreter: true when the interpreter was ended by a
// Ctrl-C (its end type, 4Dh: AH = 01h). The host: false (a SIGINT during
// the run comes back as a waiting Ctrl-C).
bool dos_break_ended_run();

// Handlers for the critical error (24h) and the break (23h). The critical
// handler receives the error code; when it returns, the failed request
// comes back to its caller as an ordinary failure.
void dos_set_critical_handler(void (*handler)(int code));
void dos_set_break_handler(void (*handler)(int signal));

// The program's own entry, which the platform's start calls with the words
// of its command line (ARGV[0] the program's path); the status it returns
// goes to dos_exit.
int zo_main(int argc, char** argv);
