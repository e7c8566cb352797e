// The machine services of the PC98 and FMR-CARD consoles: INT 18h, 91h and
// DCh with AX, CX and DX, and a byte of another segment read or written.
#include "platform/machine.h"

#include "platform/msdos/dos_call.h"

// The services may change any 16-bit register but the ones they return in;
// BP and the segment registers are kept by hand.
#define MACHINE_INT(n)                                             \
    asm volatile("pushl %%ebp\n\t"                                 \
                 "pushw %%ds\n\t"                                  \
                 "pushw %%es\n\t"                                  \
                 "int $" #n "\n\t"                                 \
                 "popw %%es\n\t"                                   \
                 "popw %%ds\n\t"                                   \
                 "popl %%ebp"                                      \
                 : "+a"(ax), "+c"(cx), "+d"(dx)                    \
                 :                                                 \
                 : "ebx", "esi", "edi", "memory", "cc")

void machine_interrupt(uint8_t number, MachineRegs* regs)
{
    uint16_t ax = regs->ax;
    uint16_t cx = regs->cx;
    uint16_t dx = regs->dx;
    switch (number) {
    case 0x18: MACHINE_INT(0x18); break;
    case 0x91: MACHINE_INT(0x91); break;
    case 0xDC: MACHINE_INT(0xdc); break;
    default: return;  // no other service is ever raised
    }
    regs->ax = ax;
    regs->cx = cx;
    regs->dx = dx;
}

void machine_interrupt_buffer(uint8_t number, MachineRegs* regs, void* buffer, uint16_t)
{
    // DS is the program's segment already.
    regs->dx = dos_offset(buffer);
    machine_interrupt(number, regs);
}

uint8_t machine_peek(uint16_t segment, uint16_t offset)
{
    return far_read(segment, offset);
}

void machine_poke(uint16_t segment, uint16_t offset, uint8_t value)
{
    far_write(segment, offset, value);
}
