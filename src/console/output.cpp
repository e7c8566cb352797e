// The output buffer of zo-ansi and zo-pc98. It holds nothing across a
// program zo starts (every run writes it first), so it lies in memory that
// goes back to DOS meanwhile.
#include "console/output.h"

#include "platform/dos.h"
#include "platform/overlay.h"

uint8_t output_buffer[OUTPUT_BUFFER_SIZE] SCRATCH_BUFFER;
uint16_t output_count;
bool output_through;

void output_text(const char* text)
{
    for (; *text != '\0'; ++text) output_put(static_cast<uint8_t>(*text));
}

// The count is emptied before the write: a critical error raised inside
// it (a redirected output on a disk that fails) finds nothing waiting.
void con_flush()
{
    uint16_t count = output_count;
    if (count == 0) return;
    output_count = 0;
    if (output_through) {
        for (uint16_t i = 0; i < count; ++i) output_direct(output_buffer[i]);
        return;
    }
    dos_console_write(output_buffer, count);
}

bool con_write_through(bool on)
{
    bool before = output_through;
    output_through = on;
    if (on) con_flush();
    return before;
}
