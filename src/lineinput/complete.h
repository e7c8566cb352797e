// File-name completion on Tab.
#pragma once
#include <stdint.h>

// ANSWER is where the answer begins in edit_buffer, CURSOR_OFFSET the
// cursor's offset from it. True when the word already names one directory
// completely (the line is unchanged); false otherwise, the word possibly
// replaced by its completion.
bool complete(char* answer, int16_t cursor_offset);
