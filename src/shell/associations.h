// Opening a plain file by its extension.
#pragma once
#include <stdint.h>

// The first association row whose extension equals the text after the
// first '.' of NAME and whose command is not empty, or -1.
int16_t find_association(const char* name);
// Opens the file NAME alone, whatever is marked: with the first row's
// command, then PAUSE; without a row with the view template (a line of the
// template, the name and a blank, as View forms it). True when a command
// ran (false: the bottom row says why not).
bool open_by_association(const char* name);
