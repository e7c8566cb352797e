// resident: ends and stays resident (INT 21h AH=31h), keeping the whole of
// its memory block as a resident program does; it hooks nothing. Started by
// zo, it takes the memory just above zo's block.
#include "platform/dos.h"
#include "platform/msdos/dos_call.h"
#include "shell/shell.h"

extern "C" char __resident_end[];

int zo_main(int, char**)
{
    dos_write_stdout("resident: staying\r\n");
    DosRegs regs = dos_regs(0x3100);
    regs.dx = static_cast<uint16_t>(dos_offset(__resident_end) / 16);
    dos_call(&regs);
    return 1;
}
