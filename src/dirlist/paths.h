// Paths and the current directory. Every path the program keeps is
// normalised: ASCII capitals as small letters, '/' as separator, Shift JIS
// double-byte characters untouched.
#pragma once

const int PATH_SIZE = 128;  // 127 characters and the terminator

void normalize_path(char* text);
// Selects the drive named by the first character (a small letter) and makes
// PATH the current directory; failures leave that part unchanged.
void change_drive_dir(const char* path);
// The current drive and directory, normalised, into BUFFER (PATH_SIZE).
void get_current_dir(char* buffer);
// True for a bare drive ("a:" or "a:/") or an existing directory.
bool is_directory(const char* path);
