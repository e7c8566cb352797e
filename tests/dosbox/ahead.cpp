// ahead: keys typed before the next program reads them. Each argument
// is one key as two hexadecimal digits, its byte; they go into the BIOS's
// keyboard buffer (the words between the offsets at 0040:0080h and 0082h,
// the head at 001Ah, the tail at 001Ch), the scan code 0. What does not fit
// (15 keys in the usual buffer) is dropped.
#include "platform/msdos/dos_call.h"
#include "shell/shell.h"

namespace {

const uint16_t BIOS_DATA = 0x0040;

uint16_t word_at(uint16_t offset)
{
    return static_cast<uint16_t>(far_read(BIOS_DATA, offset) | (far_read(BIOS_DATA, offset + 1) << 8));
}

void put_word(uint16_t offset, uint16_t value)
{
    far_write(BIOS_DATA, offset, static_cast<uint8_t>(value));
    far_write(BIOS_DATA, static_cast<uint16_t>(offset + 1), static_cast<uint8_t>(value >> 8));
}

int digit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

int zo_main(int argc, char** argv)
{
    uint16_t start = word_at(0x80);
    uint16_t end = word_at(0x82);
    uint16_t head = word_at(0x1A);
    uint16_t tail = word_at(0x1C);
    for (int i = 1; i < argc; ++i) {
        int high = digit(argv[i][0]);
        int low = high < 0 ? -1 : digit(argv[i][1]);
        if (low < 0 || argv[i][2] != '\0') return 1;
        uint16_t next = static_cast<uint16_t>(tail + 2);
        if (next >= end) next = start;
        if (next == head) break;
        put_word(tail, static_cast<uint16_t>(high * 16 + low));
        tail = next;
    }
    put_word(0x1C, tail);
    return 0;
}
