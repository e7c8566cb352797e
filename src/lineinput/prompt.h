// The prompt line on the bottom row, its line editor and history.
#pragma once
#include <stdint.h>

#include "platform/limits.h"

// Completion may lengthen the line by a '/' and a name before the editor
// cuts it back to LINE_LENGTH.
const int EDIT_BUFFER_SIZE = LINE_SIZE + 1 + NAME_LENGTH;

// HOME, normalised, without a separator at its end; null until start-up
// has taken it.
extern char*   home_directory;
extern char    edit_buffer[EDIT_BUFFER_SIZE];
extern int16_t line_length;
extern int16_t prompt_length;
extern int16_t scroll_offset;
extern int16_t cursor_x;
extern char    history[HISTORY_SIZE][LINE_SIZE];

// Asks TEXT on the bottom row. True with a non-empty answer in ANSWER (room
// for LINE_SIZE), each '~' that begins a word replaced by home_directory;
// false after the cancel indication has been shown.
bool prompt(const char* text, char* answer);
void show_cancel();
// Moves the terminated text at SOURCE, terminator included, to DESTINATION
// within one buffer; the ranges may overlap.
void move_text(char* destination, char* source);
// Replaces each '~' of TEXT (a buffer of LINE_SIZE) that begins a word (at
// the start or after a blank) by home_directory, its separators and a '/'
// right after the '~' written with command_separator(); the result is cut
// at LINE_LENGTH characters.
void expand_home(char* text);
