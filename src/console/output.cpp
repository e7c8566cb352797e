// The output buffer of zo-ansi and zo-pc98. It holds nothing across a
// program zo starts (every run writes it first), so it lies in memory that
// goes back to DOS meanwhile.
#include "console/output.h"

#include "platform/dos.h"
#include "platform/overlay.h"
#include "platform/text.h"

uint8_t output_buffer[OUTPUT_BUFFER_SIZE] SCRATCH_BUFFER;
uint16_t output_count;
bool output_through;

void output_text(const char* text)
{
    output_write(text, text_length(text), 0xFF);
}

// Copied a buffer's room at a time, with no call a byte (in one block copy
// when FFh stays FFh); written through, a byte at a time, the buffer
// untouched.
void output_write(const char* bytes, int count, uint8_t ff_as)
{
    if (output_through) {
        for (int i = 0; i < count; ++i) {
            uint8_t b = static_cast<uint8_t>(bytes[i]);
            output_direct(b == 0xFF ? ff_as : b);
        }
        return;
    }
    while (count > 0) {
        int room = OUTPUT_BUFFER_SIZE - output_count;
        int n = count < room ? count : room;
        uint8_t* to = output_buffer + output_count;
        if (ff_as == 0xFF) {
            copy_bytes(reinterpret_cast<char*>(to), bytes, n);
        } else {
            for (int i = 0; i < n; ++i) {
                uint8_t b = static_cast<uint8_t>(bytes[i]);
                to[i] = b == 0xFF ? ff_as : b;
            }
        }
        output_count = static_cast<uint16_t>(output_count + n);
        bytes += n;
        count -= n;
        if (output_count == OUTPUT_BUFFER_SIZE) con_flush();
    }
}

namespace {

// VALUE (0 to 65535) in decimal at TO; returns the end.
char* decimal(char* to, unsigned value)
{
    char digits[5];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0 && n < 5);
    while (n > 0) *to++ = digits[--n];
    return to;
}

}  // namespace

void output_locate(int row, int column)
{
    char sequence[14];
    char* end = sequence;
    *end++ = 0x1B;
    *end++ = '[';
    end = decimal(end, static_cast<uint16_t>(row));
    *end++ = ';';
    end = decimal(end, static_cast<uint16_t>(column));
    *end++ = 'H';
    output_write(sequence, static_cast<int>(end - sequence), 0xFF);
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
