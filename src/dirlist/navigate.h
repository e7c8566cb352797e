// Cursor movement, marking and find: every key the command loop does not
// bind itself.
#pragma once
#include <stdint.h>

void navigate(int16_t column, int16_t line, int16_t page, uint8_t key);
