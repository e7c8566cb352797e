// Opening a plain file by its extension.
#pragma once
#include <stdint.h>

// The first association row whose extension equals the text after the
// first '.' of NAME, or -1.
int16_t find_association(const char* name);
void open_by_association(const char* name);
