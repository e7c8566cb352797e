// Machine services of the PC98 and FMR-CARD consoles: a software interrupt
// with the registers the backends load, and a byte of memory read or written.
#pragma once
#include <stdint.h>

struct MachineRegs {
    uint16_t ax;
    uint16_t cx;
    uint16_t dx;
};

// Raises interrupt NUMBER (0x18, 0x91 or 0xDC) with AX, CX and DX from REGS;
// what the service returns in them is written back.
void machine_interrupt(uint8_t number, MachineRegs* regs);

// The byte at SEGMENT:OFFSET, and VALUE written there.
uint8_t machine_peek(uint16_t segment, uint16_t offset);
void machine_poke(uint16_t segment, uint16_t offset, uint8_t value);

// Raises interrupt NUMBER with AX and CX from REGS and DS:DX at BUFFER, SIZE
// bytes in the program's own memory: the PC98's key assignments (INT DCh,
// CL = 0Ch reads them into the buffer, CL = 0Dh sets them from it).
void machine_interrupt_buffer(uint8_t number, MachineRegs* regs, void* buffer, uint16_t size);
