// Swapping: while a program zo started runs, only the PSP and this stub
// stay in memory; the rest of zo's image waits in XMS, in EMS or in a
// file.
//
// The stub lies right after the jump at 100h (section .resident, see
// com.ld), so that cutting zo's block down keeps it. Behind it, at
// __stub_end, the data of one run is placed (the interpreter's path, the
// directories an end puts back, the swap file's name); the block is cut to
// the stub and that data. dos.cpp chooses the target, takes the XMS block,
// the EMS pages or the file, and fills the variables below; swap_run does
// the rest:
//
//   1. on the stub's own stack, so that nothing of the image changes while
//      it is written, the image (A: from behind the data to the top, then
//      B: the bytes the data will cover) goes to the target, with a
//      checksum; a file (made hidden and system) is closed again;
//   2. the data goes behind the stub and the block is cut to both;
//   3. the program runs with the user's BREAK setting and critical-error
//      handler (the vector that was in force before zo's); its end type
//      (4Dh) is kept for dos.cpp;
//   4. the block grows again, A comes back into place and B above the top,
//      where it is checked before it may cover the data; the swap is given
//      back (the file removed); B is copied into place and swap_run
//      returns to zo's code.
//
// The stub maps its EMS pages only between a save of the page map (EMS
// 47h) and its restore (48h), each way, so that a resident program that
// uses EMS finds its pages mapped as it left them while the program runs
// and after.
//
// When the block cannot grow (a program stayed resident above the stub)
// or the image cannot be read back (the file deleted or changed, the XMS
// block or the EMS pages taken, a read error), zo's own code is gone: the
// stub ends zo itself, from what it holds: the console put back as zo's
// own ends do (the PC98's text attribute), a message, the swap given back,
// every drive's directory put back as zo's own ends do (the list in the
// data), the BREAK setting, status 255. DOS puts back the INT 22h-24h
// vectors from the PSP.
//
// INT 23h is break_gate, here, all the time: zo's break_entry while the
// image is in place; while it is away, an IRET for a break on the stub's
// stack and the handler before zo's for the program's breaks. INT 24h is
// stub_critical while the stub works: it fails the request (or ignores it,
// or abandons it where DOS allows neither) and the stub takes the request
// as failed whatever DOS made of the answer.

#define SWAP_XMS        1
#define SWAP_EMS        2
#define SWAP_FILE       3
#define STUB_STACK      320     // the exec, DOS and resident programs' frames, interrupts
#define NO_HANDLE       0xffff
#define ATTR_HIDDEN_SYSTEM 0x06

        .section .resident, "awx"
        .code16

// ---- What dos.cpp fills in before a run ----

        .globl  swap_target, swap_break, swap_handle, swap_frame
        .globl  swap_xms_entry, swap_image, swap_image_length, swap_data
        .globl  swap_data_length, swap_temp, swap_paragraphs, swap_block
        .globl  swap_prior24, swap_file, swap_program, swap_ends, swap_exec
        .globl  break_old, swap_end_text, swap_end_length, swap_end_type
swap_target:    .byte   0               // SWAP_XMS, SWAP_EMS or SWAP_FILE
swap_break:     .byte   0               // the user's BREAK setting
swap_end_type:  .byte   0               // the program's, from 4Dh (AH)
        .balign 2
swap_handle:    .word   0               // XMS, EMS or file handle
swap_frame:     .word   0               // the EMS page frame's segment
swap_xms_entry: .word   0, 0            // the XMS driver (offset, segment)
swap_image:     .word   0               // A: the part that comes back in place
swap_image_length: .word 0
swap_data:      .word   0               // the run's data as dos.cpp made it
swap_data_length: .word 0               // B, a multiple of 16
swap_temp:      .word   0               // where B comes back before its check
swap_paragraphs: .word  0               // the stub and the data
swap_block:     .word   0               // zo's whole block
swap_prior24:   .word   0, 0            // INT 24h for the program (offset, segment)
swap_file:      .word   0               // the swap file's name, in the data
swap_program:   .word   0               // the interpreter's path, in the data
swap_ends:      .word   0               // the directories an end puts back, in the data
swap_exec:      .word   0               // the exec block: a copy of zo's environment,
                .word   0x80, 0         // the tail in the PSP,
                .word   0x5c, 0         // and two blank FCBs there
                .word   0x6c, 0
break_old:      .word   0, 0            // INT 23h before zo's
swap_end_length: .word  0               // of the text below
swap_end_text:  .skip   16              // what puts back the console (the PC98's
                                        // attribute), set once at the start

// ---- The stub's own state ----

swapped:        .byte   0               // 1 while the image may not be used
writing:        .byte   0               // transfer's direction
critical:       .byte   0               // a critical error in the request
        .balign 2
request_sp:     .word   0               // SP of the request in progress, else 0
exec_sp:        .word   0
zo_sp:          .word   0               // zo's own SP, in swap_run
position:       .word   0               // in the swap
sum:            .word   0
swap_sum:       .word   0               // of the image as it was written
xms_move:       .long   0               // length
                .word   0               // source handle (0: memory)
                .long   0               // source offset (memory: offset, segment)
                .word   0               // destination handle
                .long   0               // destination offset

cannot_read_text:
        .ascii  "\r\nzo: cannot read itself back\r\n"
cannot_read_end:
no_memory_text:
        .ascii  "\r\nzo: not enough memory\r\n"
no_memory_end:

// ---- Handlers ----

        .globl  break_gate
break_gate:
        cmpb    $0, %cs:swapped
        jne     1f
        jmp     break_entry
1:
        pushw   %ax
        pushw   %bx
        movw    %ss, %ax
        movw    %cs, %bx
        cmpw    %ax, %bx
        popw    %bx
        popw    %ax
        jne     2f
        iret                            // the stub's own: nothing to do
2:
        ljmpw   *%cs:break_old

stub_critical:
        movb    $1, %cs:critical
        testb   $0x08, %ah
        jz      1f
        movb    $3, %al                 // Fail
        iret
1:
        testb   $0x20, %ah
        jz      2f
        movb    $0, %al                 // Ignore
        iret
2:
        cmpw    $0, %cs:request_sp
        jne     3f
        movb    $3, %al
        iret
3:
        // Neither: out of DOS, as a failed request (DOS sets itself right
        // at the next request above 0Ch).
        movw    %cs, %ax
        movw    %ax, %ss
        movw    %cs:request_sp, %sp
        sti
        cld
        movw    $0x0053, %ax
        stc
        jmp     request_back

// ---- Requests and the transfer ----

// INT 21h with the registers as they are; carry set when it failed or met
// a critical error. DS and ES are the stub's again afterwards.
request:
        movb    $0, %cs:critical
        movw    %sp, %cs:request_sp
        int     $0x21
request_back:
        pushw   %cs
        popw    %ds
        pushw   %cs
        popw    %es
        movw    $0, request_sp
        jc      1f
        cmpb    $0, critical
        je      1f                      // carry clear
        stc
1:
        ret

// CX bytes (even, not 0) between the memory at SI and the swap at
// `position`, the way `writing` says; they are added to `sum`, and
// `position` moves on. Carry set when the move failed.
transfer:
        pushw   %si
        pushw   %cx
        movb    swap_target, %al
        cmpb    $SWAP_XMS, %al
        je      .Lxms
        cmpb    $SWAP_EMS, %al
        je      .Lems

        movw    %si, %dx                // a file, read or written in order
        movb    $0x3f, %ah
        cmpb    $0, writing
        je      1f
        movb    $0x40, %ah
1:
        movw    swap_handle, %bx
        call    request
        jc      .Lfailed
        popw    %cx
        pushw   %cx
        cmpw    %cx, %ax
        jne     .Lfailed
        jmp     .Lmoved

.Lxms:
        movw    %cx, xms_move
        movw    $0, xms_move + 2
        movw    swap_handle, %ax
        movw    position, %bx
        cmpb    $0, writing
        jne     1f
        movw    %ax, xms_move + 4       // from the block
        movw    %bx, xms_move + 6
        movw    $0, xms_move + 8
        movw    $0, xms_move + 10       // to memory
        movw    %si, xms_move + 12
        movw    %cs, xms_move + 14
        jmp     2f
1:
        movw    $0, xms_move + 4        // from memory
        movw    %si, xms_move + 6
        movw    %cs, xms_move + 8
        movw    %ax, xms_move + 10      // to the block
        movw    %bx, xms_move + 12
        movw    $0, xms_move + 14
2:
        movw    $xms_move, %si
        movb    $0x0b, %ah
        lcallw  *swap_xms_entry
        cmpw    $1, %ax
        jne     .Lfailed
.Lmoved:
        popw    %cx
        pushw   %cx
        addw    %cx, position
        jmp     .Lsum

.Lems:
        // At most the rest of the 16 KiB page that the position lies in,
        // mapped at physical page 0; CX bytes are left, SI moves on.
        movw    position, %dx
        movw    %dx, %bx
        shrw    $14, %bx                // the logical page
        andw    $0x3fff, %dx            // the offset in it
        movw    $0x4000, %ax
        subw    %dx, %ax
        cmpw    %cx, %ax
        jbe     1f
        movw    %cx, %ax
1:
        pushw   %cx
        pushw   %ax
        pushw   %dx
        movw    swap_handle, %dx
        movw    $0x4400, %ax
        int     $0x67
        popw    %dx
        popw    %cx                     // this part
        popw    %bx                     // what is left
        testb   %ah, %ah
        jnz     .Lfailed
        addw    %cx, position
        subw    %cx, %bx
        pushw   %bx
        cmpb    $0, writing
        je      2f
        movw    swap_frame, %es         // memory to the page
        movw    %dx, %di
        rep movsb
        jmp     3f
2:
        movw    %si, %di                // the page to memory
        movw    swap_frame, %ds
        movw    %dx, %si
        rep movsb
        movw    %di, %si
3:
        pushw   %cs
        popw    %ds
        pushw   %cs
        popw    %es
        popw    %cx
        testw   %cx, %cx
        jnz     .Lems

.Lsum:
        popw    %cx
        popw    %si
        shrw    $1, %cx
        movw    sum, %dx
1:
        lodsw
        rolw    $1, %dx
        addw    %ax, %dx
        loop    1b
        movw    %dx, sum
        clc
        ret
.Lfailed:
        popw    %cx
        popw    %si
        stc
        ret

// EMS only: with AH = 47h the page map is saved (under zo's handle)
// before the stub maps its pages, with 48h it is put back after, so that a
// resident program that uses EMS finds its pages as it left them.
ems_map:
        cmpb    $SWAP_EMS, swap_target
        jne     1f
        movw    swap_handle, %dx
        int     $0x67
1:
        ret

// Gives the swap back: the XMS block, the EMS pages (the page map put
// back first, when it is still saved), or the file (closed when it is
// open, then removed).
swap_free:
        movb    swap_target, %al
        cmpb    $SWAP_XMS, %al
        jne     1f
        movb    $0x0a, %ah
        movw    swap_handle, %dx
        lcallw  *swap_xms_entry
        ret
1:
        cmpb    $SWAP_EMS, %al
        jne     2f
        movb    $0x48, %ah
        call    ems_map
        movb    $0x45, %ah
        movw    swap_handle, %dx
        int     $0x67
        ret
2:
        movw    swap_handle, %bx
        cmpw    $NO_HANDLE, %bx
        je      3f
        movb    $0x3e, %ah
        call    request
        movw    $NO_HANDLE, swap_handle
3:
        movb    $0x41, %ah
        movw    swap_file, %dx
        call    request
        ret

// ---- The run ----

// After the image was written: the program runs, the image comes back,
// and the stub jumps to swap_back; or it ends zo.
swap_resident:
        movw    swap_data, %si
        movw    $__stub_end, %di
        movw    swap_data_length, %cx
        rep movsb
        movw    $0x4a00, %ax
        movw    swap_paragraphs, %bx
        call    request
        movw    $0x2524, %ax
        movw    swap_prior24, %dx
        movw    swap_prior24 + 2, %ds
        call    request
        movw    $0x3301, %ax
        movb    swap_break, %dl
        call    request

        movw    %sp, exec_sp
        movw    $0x4b00, %ax
        movw    swap_program, %dx
        movw    $swap_exec, %bx
        int     $0x21
        // DOS 2 loses SS:SP in an exec.
        cli
        movw    %cs, %ax
        movw    %ax, %ss
        movw    %cs:exec_sp, %sp
        sti
        cld
        pushw   %cs
        popw    %ds
        pushw   %cs
        popw    %es
        jc      1f                      // nothing ran
        movb    $0x4d, %ah              // how it ended (before any request)
        int     $0x21
        movb    %ah, swap_end_type
1:

        movw    $0x3301, %ax            // BREAK off while zo works
        xorb    %dl, %dl
        call    request
        movw    $0x2524, %ax
        movw    $stub_critical, %dx
        call    request
        movw    $0x4a00, %ax
        movw    swap_block, %bx
        call    request
        jc      no_memory

        movb    $0, writing
        movw    $0, position
        movw    $0, sum
        movb    $0x47, %ah
        call    ems_map
        cmpb    $SWAP_FILE, swap_target
        jne     1f
        movw    $0x3d00, %ax
        movw    swap_file, %dx
        call    request
        jc      cannot_read
        movw    %ax, swap_handle
1:
        movw    swap_image, %si
        movw    swap_image_length, %cx
        call    transfer
        jc      cannot_read
        movw    swap_temp, %si
        movw    swap_data_length, %cx
        call    transfer
        jc      cannot_read
        movw    sum, %ax
        cmpw    swap_sum, %ax
        jne     cannot_read
        call    swap_free

        // B over the data, with no interrupt on the stack meanwhile.
        cli
        movw    swap_temp, %si
        movw    $__stub_end, %di
        movw    swap_data_length, %cx
        rep movsb
        jmp     swap_back

cannot_read:
        movw    $cannot_read_text, %dx
        movw    $cannot_read_end - cannot_read_text, %cx
        jmp     1f
no_memory:
        movw    $no_memory_text, %dx
        movw    $no_memory_end - no_memory_text, %cx
1:
        pushw   %cx
        pushw   %dx
        movw    $0x4000, %ax            // the console as the user had it
        movw    $1, %bx
        movw    swap_end_length, %cx
        movw    $swap_end_text, %dx
        jcxz    6f
        call    request
6:
        popw    %dx
        popw    %cx
        movw    $0x4000, %ax
        movw    $1, %bx
        call    request
        call    swap_free
        // Every directory of the list, each "d:\path"; then the drive of
        // the last one (the start directory) is selected.
        movw    swap_ends, %si
        xorw    %bx, %bx
2:
        cmpb    $0, (%si)
        je      4f
        movw    (%si), %bx
        movw    %si, %dx
        pushw   %si
        pushw   %bx
        movb    $0x3b, %ah
        call    request
        popw    %bx
        popw    %si
3:
        lodsb
        testb   %al, %al
        jnz     3b
        jmp     2b
4:
        cmpb    $':', %bh
        jne     5f
        orb     $0x20, %bl
        subb    $'a', %bl
        movb    %bl, %dl
        movb    $0x0e, %ah
        call    request
5:
        movw    $0x3301, %ax
        movb    swap_break, %dl
        call    request
        movw    $0x4cff, %ax
        int     $0x21

        .balign 2
stub_stack:
        .skip   STUB_STACK
stub_stack_top:
#ifdef ZO_STACK_REPORT
        .globl  stub_stack_used
stub_stack_used:                        // the most of it a run used
        .word   0
#endif

// ---- The entry, swapped out with the rest ----

        .text
        .code16

// int swap_run(): 0 when the program ran and the image came back; 1 when
// the image could not be written (the swap given back, nothing run).
        .globl  swap_run
        .type   swap_run, @function
swap_run:
        pushal
        pushw   %ds
        pushw   %es
        cld
        movb    $1, %cs:swapped
        movw    %sp, %cs:zo_sp
#ifdef ZO_STACK_REPORT
        movw    $stub_stack, %di        // the pattern, to see how much a run uses
        movw    $STUB_STACK, %cx
        movb    $0x5a, %al
        rep stosb
#endif
        movw    $stub_stack_top, %sp
        movw    $0x2524, %ax
        movw    $stub_critical, %dx
        call    request
        movb    $1, writing
        movw    $0, position
        movw    $0, sum
        movb    $0x47, %ah
        call    ems_map
        movw    swap_image, %si
        movw    swap_image_length, %cx
        call    transfer
        jc      1f
        movw    $__stub_end, %si
        movw    swap_data_length, %cx
        call    transfer
        jc      1f
        movw    sum, %ax
        movw    %ax, swap_sum
        cmpb    $SWAP_FILE, swap_target
        jne     2f
        movb    $0x3e, %ah
        movw    swap_handle, %bx
        call    request
        movw    $NO_HANDLE, swap_handle
        jc      1f
        // Hidden and system once more, for a DOS whose 5Ah does not take
        // them (DOSBox and DOSBox-X); the name is still in dos.cpp's copy.
        movw    $0x4301, %ax
        movw    $ATTR_HIDDEN_SYSTEM, %cx
        movw    swap_file, %dx
        subw    $__stub_end, %dx
        addw    swap_data, %dx
        call    request
2:
        movb    $0x48, %ah
        call    ems_map
        jmp     swap_resident
1:
        // The data is not in place yet: the file's name is still in
        // dos.cpp's copy.
        movw    swap_file, %ax
        subw    $__stub_end, %ax
        addw    swap_data, %ax
        movw    %ax, swap_file
        call    swap_free
        movw    $1, %ax
        jmp     swap_return

swap_back:
        xorw    %ax, %ax
swap_return:
#ifdef ZO_STACK_REPORT
        movw    $stub_stack, %si
1:
        cmpb    $0x5a, %cs:(%si)
        jne     2f
        incw    %si
        cmpw    $stub_stack_top, %si
        jb      1b
2:
        movw    $stub_stack_top, %bx
        subw    %si, %bx
        cmpw    %cs:stub_stack_used, %bx
        jbe     3f
        movw    %bx, %cs:stub_stack_used
3:
#endif
        cli
        movw    %cs, %bx
        movw    %bx, %ss
        movw    %cs:zo_sp, %sp
        movb    $0, %cs:swapped
        sti
        movzwl  %sp, %esp
        movzwl  %ax, %eax
        movw    %sp, %bp
        movl    %eax, 32(%bp)           // EAX in the pushal frame
        popw    %es
        popw    %ds
        popal
        retl
        .size   swap_run, .-swap_run

        .section .note.GNU-stack, "", @progbits
