// Placeholder until this module is written.
#include "lineinput/prompt.h"

char edit_buffer[EDIT_BUFFER_SIZE];
int16_t line_length, prompt_length, scroll_offset, cursor_x;
char history[HISTORY_SIZE][LINE_SIZE];
uint8_t redraw_pending;
bool prompt(const char*, char*) { return false; }
void show_cancel() {}
void move_text(char*, char*) {}
void expand_home(char*) {}
