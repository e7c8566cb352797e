// The output buffer of the backends that write in blocks (ansi.cpp,
// pc98.cpp): bytes are collected here and written with one DOS request a
// block (con_flush), or each at once while written through.
#pragma once
#include <stdint.h>

#include "console/console.h"
#include "platform/limits.h"

extern uint8_t output_buffer[OUTPUT_BUFFER_SIZE];
extern uint16_t output_count;
// Every byte goes out at once (con_write_through), the buffer untouched.
extern bool output_through;

// Defined by the backend: BYTE through its character service, the way
// write-through uses.
void output_direct(uint8_t byte);

inline void output_put(uint8_t byte)
{
    if (output_through) return output_direct(byte);
    output_buffer[output_count++] = byte;
    if (output_count == OUTPUT_BUFFER_SIZE) con_flush();
}

// The bytes of TEXT up to its terminator.
void output_text(const char* text);
// COUNT bytes at BYTES, each FFh as FF_AS.
void output_write(const char* bytes, int count, uint8_t ff_as);
// ESC [ ROW ; COLUMN H, both counted from 1, in decimal without leading
// zeros.
void output_locate(int row, int column);
