// Paths and the current directory. Every path the program keeps is
// normalised: ASCII capitals as small letters, '/' as separator, double-byte
// characters untouched (Shift JIS, or those of the system's lead-byte table).
#pragma once
#include <stdint.h>

#include "platform/limits.h"

void normalize_path(char* text);
// The text at SOURCE, cut to LIMIT bytes, normalised into DEST (which may
// be SOURCE; no terminator is written). SOURCE holds LIMIT readable bytes,
// whether or not its text ends before them. Returns the bytes written.
int normalize_copy(char* dest, const char* source, int limit);
// The lead bytes of double-byte characters from now on: the table FILL
// writes (the console's, con_lead_byte_table: pairs of first and last byte
// ended by 0, 0, at most SIZE bytes) in place of Shift JIS.
void read_lead_bytes(void (*fill)(uint8_t* table, int size));

// Characters. On the DOS forms a character is one byte, or a lead byte of
// the table and a trail byte (40h to FEh but 7Fh) after it, two cells wide;
// on the host it is UTF-8's, one to four bytes, one or two cells wide. A
// byte that begins no whole character (a lead byte without its trail byte,
// a broken UTF-8 sequence) is a character of one byte, shown as '?'.
//
// The character at TEXT, classified once: its bytes, the cells it takes on
// the screen (both 0 at the terminator), and whether it is a byte that
// begins no whole character. A byte below 80h is always one whole
// character of one cell.
struct CharShape {
    uint8_t length;
    uint8_t cells;
    bool broken;
};
CharShape char_shape(const char* text);
// The bytes of the character at TEXT: 0 at the terminator.
int char_length(const char* text);
// The cells the character at TEXT takes on the screen: 0 at the terminator.
int char_cells(const char* text);
// True when the character at TEXT is a byte that begins no whole character.
bool char_is_broken(const char* text);
// The COUNT bytes at BYTES, read one by one from the keyboard: true while
// they are the beginning of a character that still lacks bytes.
bool char_is_begun(const char* bytes, int count);
// The start of the character before index AT of TEXT (AT > 0, on a
// character's start), found from the start of TEXT.
int char_start_before(const char* text, int at);
// The last character boundary of TEXT at or before index AT, from its start.
int char_boundary_at(const char* text, int at);
// A path that begins with a drive letter (small or capital) and a colon
// selects that drive; then PATH becomes the current directory (a path
// without a drive letter applies to the current drive). The directory the
// drive had before zo first changed it is kept (for eight drives). True
// when the directory was reached (a drive alone names its current
// directory). False, with the drive and directory that were current left
// so, when DOS gives no current directory for the drive (no such drive,
// or one it lets be selected but cannot read) or the change of directory
// fails.
bool change_drive_dir(const char* path);
// Every drive that change_drive_dir changed gets that directory back; with
// WITH_DRIVE the drive current before the first change is selected again.
void restore_drive_dirs(bool with_drive);
// The directories restore_drive_dirs puts back, then LAST, each a text with
// its terminator, the whole ended by an empty text, into BUFFER (SIZE
// bytes); a directory that does not fit is left out.
void list_drive_dirs(const char* last, char* buffer, int size);
// The current drive and directory, normalised, into BUFFER (PATH_SIZE).
void get_current_dir(char* buffer);
// The separator of the paths zo itself puts into a command line or an
// answer (the home directory for '~', the separator Tab adds after a
// directory): '\' where the system's switch character is '/', as DOS's own
// commands and batch files take a '/' for the start of an option; '/'
// elsewhere (the host).
char command_separator();
// Every '/' among the LENGTH bytes at TEXT (none inside a double-byte
// character) becomes command_separator(). TEXT begins a character.
void use_command_separator(char* text, int length);
// The length of PATH without one separator at its end ('/' or '\', not
// the trail byte of a double-byte character), unless that separator is
// a root's ("/", "a:/").
int length_without_separator(const char* path);
// True for a root (a drive letter and a colon, a slash or backslash, or
// both: a:, a:/, /) or an existing directory.
bool is_directory(const char* path);
