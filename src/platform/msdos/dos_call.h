// The one way into DOS: every int 21h of the DOS form goes through dos_call.
//
// The code runs with 32-bit registers in 16-bit mode. DOS keeps only the low
// halves, and after an exec the high half of ESP is whatever the child left
// there, so dos_call saves the 32-bit registers, restores SS:SP from its own
// copy and zero-extends SP before any compiled code runs again.
#pragma once
#include <stdint.h>

struct DosRegs {
    uint16_t ax;
    uint16_t bx;
    uint16_t cx;
    uint16_t dx;
    uint16_t si;
    uint16_t di;
    uint16_t es;
    uint16_t ds;
    uint16_t flags;  // after the call; bit 0 is the carry (failure)
} __attribute__((packed));

const uint16_t FLAG_CARRY = 0x0001;

extern "C" {
// int 21h with the registers of REGS; what DOS returns is written back.
void dos_call(DosRegs* regs);
// int 21h with AX alone, for a request that changes no register but AX:
// nonzero when it failed (the carry, or a critical error).
uint32_t dos_request(uint16_t ax);

// Stack top of the dos_call in progress, 0 when none is. The two handlers
// run their code below it and keep it across their own calls.
extern volatile uint16_t dos_call_sp;
// The lowest SP a request was made with, and the most of the stub's stack
// a run used (in the ZO_STACK_REPORT builds).
extern uint16_t deepest_request;
extern uint16_t stub_stack_used;
// Ends the single steps of the ZO_INSTRUCTION_COUNT builds: the count of
// the program's instructions up to here.
uint32_t count_stop();

// Entry points of the INT 24h and INT 23h handlers, and the functions they
// call. INT 23h is break_gate, in the stub (swap.S), which goes on to
// break_entry while zo's image is in place.
void critical_entry();
void break_gate();
extern void (*volatile critical_function)(int code);
extern void (*volatile break_function)(int signal);
// The INT 23h vector before zo's (offset, segment): a started program's
// breaks go on to it.
extern uint16_t break_old[2];

// Swapping (swap.S): what the stub needs for one run, set before
// swap_run. Offsets are in zo's segment; lengths are bytes, the data's a
// multiple of 16.
const uint8_t SWAP_XMS = 1;
const uint8_t SWAP_EMS = 2;
const uint8_t SWAP_FILE = 3;
extern uint8_t swap_target;
extern uint8_t swap_break;            // the user's BREAK setting
extern uint16_t swap_handle;          // the XMS, EMS or file handle
extern uint16_t swap_frame;           // the EMS page frame
extern uint16_t swap_xms_entry[2];    // the XMS driver (offset, segment)
extern uint16_t swap_image;           // the image behind the data, to the top
extern uint16_t swap_image_length;
extern uint16_t swap_data;            // the run's data, to go to __stub_end
extern uint16_t swap_data_length;
extern uint16_t swap_temp;            // where the covered bytes come back first
extern uint16_t swap_paragraphs;      // the stub and its data
extern uint16_t swap_block;           // zo's whole block
extern uint16_t swap_prior24[2];      // INT 24h while the program runs
extern uint16_t swap_file;            // in the data once placed: the file's name,
extern uint16_t swap_program;         // the interpreter's path,
extern uint16_t swap_ends;            // the directories an end puts back
extern uint16_t swap_exec[7];         // the exec block (the tail and FCBs in the PSP)
extern char swap_end_text[];          // written before the line of the stub's own end
extern uint16_t swap_end_length;
extern uint8_t swap_end_type;         // 4Dh's AH after the program ran, else 0
extern char __stub_end[];
// The program run with all but the stub swapped out: 0 when the image came
// back (an image that cannot come back ends zo from the stub); 1 when it
// could not be written (the swap is given back, nothing ran).
int swap_run();
}

// Registers for a call, segments set to the program's own segment.
DosRegs dos_regs(uint16_t ax);

// The program's segment (CS = DS = ES = SS in a .COM program).
uint16_t dos_segment();

// A near pointer as the 16-bit offset DOS expects.
inline uint16_t dos_offset(const void* pointer)
{
    return static_cast<uint16_t>(reinterpret_cast<uintptr_t>(pointer));
}

// The byte at SEGMENT:OFFSET, and a store there.
uint8_t far_read(uint16_t segment, uint16_t offset);
void far_write(uint16_t segment, uint16_t offset, uint8_t value);
