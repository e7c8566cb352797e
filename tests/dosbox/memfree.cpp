// memfree: prints the largest block of memory DOS could give a program, in
// bytes (INT 21h AH=48h with BX=FFFFh fails and tells the largest). With
// /v it also prints the INT 23h and INT 24h vectors, so a test can compare
// what a program started at the prompt and one started by zo find.
#include "platform/msdos/dos_call.h"
#include "platform/dos.h"
#include "platform/text.h"
#include "shell/shell.h"

namespace {

char line[80];

void print_vector(uint8_t number)
{
    DosRegs regs = dos_regs(static_cast<uint16_t>(0x3500 | number));
    dos_call(&regs);
    const char* digits = "0123456789ABCDEF";
    char text[10];
    uint16_t parts[2] = {regs.es, regs.bx};
    int n = 0;
    for (uint16_t part : parts) {
        for (int shift = 12; shift >= 0; shift -= 4) text[n++] = digits[(part >> shift) & 15];
        if (n == 4) text[n++] = ':';
    }
    text[n] = '\0';
    format_text(line, sizeof line, "int %sh: %s\r\n", number == 0x23 ? "23" : "24", text);
    dos_write_stdout(line);
}

}  // namespace

int zo_main(int argc, char** argv)
{
    DosRegs regs = dos_regs(0x4800);
    regs.bx = 0xFFFF;
    dos_call(&regs);
    uint32_t bytes = static_cast<uint32_t>(regs.bx) * 16;
    format_text(line, sizeof line, "largest free block: %lu bytes\r\n", bytes);
    dos_write_stdout(line);
    if (argc > 1 && (text_equal(argv[1], "/v") || text_equal(argv[1], "/V"))) {
        print_vector(0x23);
        print_vector(0x24);
    }
    return 0;
}
