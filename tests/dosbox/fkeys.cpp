// fkeys: the PC-98's function-key row for the DOSBox-X cases.
//   /u  gives F1 a text of its own without a label, DIR and Enter, as a
//       user's KEY command does (INT DCh, CL = 0Ch reads and 0Dh sets the
//       key assignments, AX = 0 all of them; F1 is their first 16 bytes)
//   /r  prints the characters of text VRAM row 24, the function-key row
//       (A000:0F00h, a word a cell), as "row " and 80 words in hexadecimal
#include "platform/dos.h"
#include "platform/machine.h"
#include "platform/msdos/dos_call.h"
#include "platform/text.h"
#include "shell/shell.h"

namespace {

const int KEY_TABLE_SIZE = 20 * 16 + 11 * 6;
uint8_t keys[KEY_TABLE_SIZE];
char line[8 + 80 * 4];

void assignments(uint8_t function)
{
    MachineRegs regs{0x0000, function, 0};
    machine_interrupt_buffer(0xDC, &regs, keys, KEY_TABLE_SIZE);
}

void user_key()
{
    assignments(0x0C);
    static const char text[] = "DIR\r";
    for (int i = 0; i < 16; ++i) keys[i] = 0;
    for (int i = 0; text[i] != '\0'; ++i) keys[i] = static_cast<uint8_t>(text[i]);
    assignments(0x0D);
}

void print_row()
{
    const char* digits = "0123456789ABCDEF";
    int n = format_text(line, sizeof line, "row ");
    for (uint16_t cell = 0; cell < 80; ++cell) {
        uint16_t at = static_cast<uint16_t>(0x0F00 + cell * 2);
        uint16_t word = static_cast<uint16_t>(far_read(0xA000, at) | (far_read(0xA000, static_cast<uint16_t>(at + 1)) << 8));
        for (int shift = 12; shift >= 0; shift -= 4) line[n++] = digits[(word >> shift) & 15];
    }
    line[n] = '\0';
    dos_write_stdout(line);
    dos_write_stdout("\r\n");
}

}  // namespace

int zo_main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (text_equal(argv[i], "/u")) user_key();
        if (text_equal(argv[i], "/r")) print_row();
    }
    return 0;
}
