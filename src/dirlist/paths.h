// Paths and the current directory. Every path the program keeps is
// normalised: ASCII capitals as small letters, '/' as separator, Shift JIS
// double-byte characters untouched.
#pragma once

const int PATH_SIZE = 128;  // 127 characters and the terminator

void normalize_path(char* text);
// A path that begins with a drive letter (small or capital) and a colon
// selects that drive; then PATH becomes the current directory (a path
// without a drive letter applies to the current drive). Failures leave
// that part unchanged.
void change_drive_dir(const char* path);
// The current drive and directory, normalised, into BUFFER (PATH_SIZE).
void get_current_dir(char* buffer);
// True for a bare drive ("a:" or "a:/") or an existing directory.
bool is_directory(const char* path);
