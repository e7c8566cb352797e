// Machine services of the PC98 and FMR-CARD consoles: a software interrupt
// with the registers the backends load, and a byte of memory read or written;
// and the test for an IBM PC compatible, which the DOS platform uses too.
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

// An IBM PC compatible keeps the IBM BIOS's release date, "mm/dd/yy", at
// F000:FFF5, which the ROMs of the PC98 and the FMR-CARD lack; software has
// read it to tell compatibles apart since the PC/XT.
inline bool machine_is_ibm_pc()
{
    for (uint16_t i = 0; i < 8; ++i) {
        uint8_t byte = machine_peek(0xF000, static_cast<uint16_t>(0xFFF5 + i));
        bool fits = (i == 2 || i == 5) ? byte == '/' : byte >= '0' && byte <= '9';
        if (!fits) return false;
    }
    return true;
}

// Raises interrupt NUMBER with AX and CX from REGS and DS:DX at BUFFER, SIZE
// bytes in the program's own memory: the PC98's key assignments (INT DCh,
// CL = 0Ch reads them into the buffer, CL = 0Dh sets them from it).
void machine_interrupt_buffer(uint8_t number, MachineRegs* regs, void* buffer, uint16_t size);
