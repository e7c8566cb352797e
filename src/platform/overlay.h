// Code and buffers that only the start-up uses, and the memory that only
// the listing needs.
//
// The DOS programs lay the start-up's code and buffers over the entry
// records (first written after the configuration has been read), above the
// stack, so that they cost no memory once the listing is up; and while a
// program runs with nothing to come that needs the records, that memory is
// given back to DOS (see dos_run_interpreter). The other forms keep all of
// it in the ordinary sections. SCRATCH_BUFFER: a buffer filled before every
// use that holds nothing across a program zo runs; it lies above the entry
// records and goes back to DOS with them, or alone while a series keeps
// the records.
//
// Start-up code may be called only until the command loop starts. The
// link fails when code that stays refers to start-up code of another file
// (NOCROSSREFS_TO in com.ld); within one file the linker cannot tell.
#pragma once

#ifdef ZO_OVERLAY
#define START_UP_CODE __attribute__((section(".start_up.text"), noinline))
#define START_UP_CONST __attribute__((section(".start_up.rodata")))
#define START_UP_BUFFER __attribute__((section(".start_up.bss")))
#define LISTING_BUFFER __attribute__((section(".listing.bss")))
#define SCRATCH_BUFFER __attribute__((section(".scratch.bss")))
#else
#define START_UP_CODE
#define START_UP_CONST
#define START_UP_BUFFER
#define LISTING_BUFFER
#define SCRATCH_BUFFER
#endif
