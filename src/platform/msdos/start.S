// Start of a .COM program, the int 21h wrapper and the entries of the
// INT 24h and INT 23h handlers.
//
// DOS loads the image at offset 100h of one segment and jumps to its first
// byte with CS = DS = ES = SS = the segment of the program segment prefix.
// Everything after the processor check runs with 32-bit registers in 16-bit
// mode (.code16gcc), as the compiled code does: calls push 32-bit return
// addresses and the high half of ESP must be zero, since the compiled code
// addresses the stack through ESP and EBP. Arguments come in EAX, EDX and
// ECX (-mregparm=3).

#define PATTERN 0x5a    /* what the unused stack holds */
// Room that DOS and resident programs hooked into int 21h may take on the
// caller's stack during a request (DOS keeps the caller's registers and the
// interrupt frame there); the INT 24h handler's code runs below it.
#define REQUEST_ROOM 256

        .section .text.start, "ax"
        .code16
        .globl  _start
_start:
        jmp     .Lbegin                 // over the resident stub (swap.S)

        .text
        .code16
.Lbegin:
        // The processor check, with instructions an 8086 knows. FLAGS bits
        // 12-15 cannot be cleared on an 8086 or 80186; bits 12-14 cannot be
        // set in real mode on an 80286.
        pushf
        pop     %cx
        mov     %cx, %ax
        and     $0x0fff, %ax
        push    %ax
        popf
        pushf
        pop     %ax
        and     $0xf000, %ax
        cmp     $0xf000, %ax
        je      .Lold_cpu
        mov     %cx, %ax
        or      $0x7000, %ax
        push    %ax
        popf
        pushf
        pop     %ax
        push    %cx
        popf
        test    $0x7000, %ax
        jz      .Lold_cpu

        // An 80386 or later from here on. The segment must hold the image
        // with its stack: PSP word 2 is the first segment beyond our block.
        mov     2, %ax
        mov     %cs, %bx
        sub     %bx, %ax
        cmp     $__static_paragraphs, %ax
        jb      .Lno_memory

        // The start-up's code from the end of the file to its place above
        // the stack, from its last byte down, as the two may overlap.
        mov     $__start_up_end, %cx
        sub     $__start_up_start, %cx
        jcxz    1f
        mov     $__start_up_load, %si
        add     %cx, %si
        dec     %si
        mov     $__start_up_end - 1, %di
        std
        rep movsb
1:
        cld
        movl    $__stack_top, %esp
        xorl    %ebp, %ebp
        // The stack is filled with a pattern (so a run can measure how much
        // of it was used), bss and the start-up's buffers with zeros.
        mov     $__stack_bottom, %di
        mov     $__stack_top, %cx
        sub     %di, %cx
        mov     $PATTERN, %al
        rep stosb
        mov     $__bss_start, %di
        mov     $__bss_end, %cx
        sub     %di, %cx
        xor     %al, %al
        rep stosb
        mov     $__start_up_bss_start, %di
        mov     $__start_up_bss_end, %cx
        sub     %di, %cx
        rep stosb
#ifdef ZO_INSTRUCTION_COUNT
        // Single steps from here on: the trap flag raises INT 1 after every
        // instruction outside an interrupt's handler (an INT clears the
        // flag, its IRET sets it again), so what is counted is the
        // program's own work, none of DOS's.
        xor     %ax, %ax
        mov     %ax, %es
        mov     %es:4, %ax
        mov     %ax, old_step
        mov     %es:6, %ax
        mov     %ax, old_step + 2
        cli
        movw    $count_step, %es:4
        mov     %cs, %es:6
        sti
        push    %cs
        pop     %es
        pushf
        pop     %ax
        or      $0x0100, %ax
        push    %ax
        popf
#endif
        calll   dos_start       // does not return

.Lold_cpu:
        mov     $old_cpu_message, %dx
        jmp     .Lmessage_exit
.Lno_memory:
        mov     $no_memory_message, %dx
.Lmessage_exit:
        mov     $0x09, %ah
        int     $0x21
        mov     $0x4cff, %ax
        int     $0x21

        .section .rodata.start, "a"
old_cpu_message:
        .ascii  "zo: needs an 80386 or later\r\n$"
no_memory_message:
        .ascii  "zo: not enough memory\r\n$"

        .text
        .code16gcc

// A request to DOS begins: its stack top for the INT 24h handler, no
// critical error raised yet, and the entry (1 dos_call, 2 dos_request)
// the handler returns through when it cannot answer DOS.
.macro request_begins entry
        movw    %sp, %cs:dos_call_sp
#ifdef ZO_STACK_REPORT
        cmpw    %cs:deepest_request, %sp
        jae     1f
        movw    %sp, %cs:deepest_request
1:
#endif
        movb    $0, %cs:critical_raised
        movw    $\entry, %cs:dos_call_active
.endm

// void dos_call(DosRegs* regs)
// Offsets in DosRegs: ax 0, bx 2, cx 4, dx 6, si 8, di 10, es 12, ds 14,
// flags 16.
        .globl  dos_call
        .type   dos_call, @function
dos_call:
        pushal
        pushw   %ds
        pushw   %es
        movw    %ax, %bx                // REGS (the first argument, in EAX)
        pushw   %bx
        request_begins 1
        movw    12(%bx), %es
        movw    4(%bx), %cx
        movw    6(%bx), %dx
        movw    8(%bx), %si
        movw    10(%bx), %di
        movw    0(%bx), %ax
        pushw   14(%bx)
        movw    2(%bx), %bx
        popw    %ds
        int     $0x21
        // DOS 2 loses SS:SP in an exec; a child may leave anything in the
        // high halves. Back to our own stack before anything else. The
        // INT 24h handler comes here too when it can answer DOS neither
        // Fail nor Ignore.
.Ldos_call_back:
        movw    %cs, %bp
        movw    %bp, %ss
        movw    %cs:dos_call_sp, %sp
        movzwl  %sp, %esp
        pushfw
        pushw   %ds
        pushw   %bx
        movw    %sp, %bp
        movw    6(%bp), %bx             // REGS again
        movw    %ax, %cs:0(%bx)
        popw    %cs:2(%bx)
        popw    %cs:14(%bx)
        popw    %cs:16(%bx)
        // A request that met a critical error has failed, whatever DOS made
        // of the handler's answer.
        cmpb    $0, %cs:critical_raised
        je      1f
        orw     $1, %cs:16(%bx)
1:
        movw    %cx, %cs:4(%bx)
        movw    %dx, %cs:6(%bx)
        movw    %si, %cs:8(%bx)
        movw    %di, %cs:10(%bx)
        movw    %es, %cs:12(%bx)
        popw    %bx
        movw    $0, %cs:dos_call_sp
        movw    $0, %cs:dos_call_active
        popw    %es
        popw    %ds
        popal
        retl
        .size   dos_call, .-dos_call

// uint32_t dos_request(uint16_t ax): int 21h with AX alone, for a request
// that changes no register but AX and returns on the same stack, made
// often (a folder's find next, a name at a time): without dos_call's copy
// of every register. The 32-bit registers are kept whole (a driver below
// DOS may use their high halves). Nonzero when DOS set the carry or the
// request met a critical error; the INT 24h handler returns here as from
// dos_call.
        .globl  dos_request
        .type   dos_request, @function
dos_request:
        pushal
        request_begins 2
        int     $0x21
.Ldos_request_back:
        sbbl    %eax, %eax
        orb     %cs:critical_raised, %al
        movw    $0, %cs:dos_call_sp
        movw    $0, %cs:dos_call_active
        movl    %eax, 28(%esp)          // EAX's place in what PUSHAL keeps
        popal
        retl
        .size   dos_request, .-dos_request

// INT 24h. DOS calls it with its own DS, the error code in the low byte of
// DI, the answers it allows in AH (bit 3 Fail, bit 5 Ignore), on the
// program's stack below the registers it keeps there or on a stack of its
// own. The handler stays on the program's stack, or else moves to it below
// the dos_call in progress and the room DOS may still use there; it calls
// critical_function with the code. It answers Fail (AL = 3) where DOS
// allows it, else Ignore (AL = 0); where DOS allows neither (it would end
// the program for any other answer), it leaves DOS and returns from the
// dos_call in progress with carry set and AX = 53h, as a failed request
// (DOS sets itself right at the next request above 0Ch). Either way that
// dos_call reports a failure. It preserves every register but AL.
        .globl  critical_entry
        .type   critical_entry, @function
critical_entry:
        movw    %ss, %cs:critical_ss
        movw    %sp, %cs:critical_sp
        cmpw    $0, %cs:dos_call_sp
        je      .Lcritical_fail         // not from one of our requests
        pushw   %ax
        movw    %cs, %ax
        cmpw    %ax, %cs:critical_ss
        popw    %ax
        je      .Lcritical_our_stack
        pushw   %cs
        popw    %ss
        movw    %cs:dos_call_sp, %sp
        subw    $REQUEST_ROOM, %sp
.Lcritical_our_stack:
        movzwl  %sp, %esp
        pushal
        pushw   %ds
        pushw   %es
        pushw   %cs:critical_ss
        pushw   %cs:critical_sp
        pushw   %cs:dos_call_sp
        pushw   %cs:dos_call_active
        pushw   %cs
        popw    %ds
        // Still the handler: put the vector back should it have changed.
        xorw    %ax, %ax
        movw    %ax, %es
        cli
        movw    $critical_entry, %es:0x90
        movw    %cs, %es:0x92
        sti
        pushw   %cs
        popw    %es
        cld
        movw    %di, %ax                // the error code, as an int
        movzbl  %al, %eax
        movl    critical_function, %ecx
        testl   %ecx, %ecx
        jz      .Lcritical_done
        calll   *%ecx                   // the code in EAX
.Lcritical_done:
        popw    %cs:dos_call_active
        popw    %cs:dos_call_sp
        popw    %cs:critical_sp
        popw    %cs:critical_ss
        popw    %es
        popw    %ds
        popal
        movw    %cs:critical_ss, %ss
        movw    %cs:critical_sp, %sp
        movb    $1, %cs:critical_raised
.Lcritical_fail:
        testb   $0x08, %ah
        jz      1f
        movb    $3, %al                 // Fail
        iretw
1:
        testb   $0x20, %ah
        jz      2f
        movb    $0, %al                 // Ignore
        iretw
2:
        cmpw    $0, %cs:dos_call_active
        jne     3f
        movb    $3, %al                 // not in dos_call: nothing better
        iretw
3:
        sti
        cld
        cmpw    $2, %cs:dos_call_active
        je      4f
        movw    $0x0053, %ax
        stc
        jmp     .Ldos_call_back
4:
        movw    %cs, %ax                // dos_request's: its stack and segments
        movw    %ax, %ss
        movw    %cs:dos_call_sp, %sp
        movzwl  %sp, %esp
        movw    %ax, %ds
        movw    %ax, %es
        stc
        jmp     .Ldos_request_back
        .size   critical_entry, .-critical_entry

// INT 23h. DOS raises it with the program's own registers and stack; the
// handler calls break_function and returns with IRET, so DOS carries on
// with the interrupted request and the program never ends on a break. On
// another stack the break is a started program's: it goes on to the
// handler that was in force before zo's (break_old), as if zo's were not
// there; so zo's can stay in force across an exec, where DOS looks for a
// Ctrl-C as the request begins, while zo is still the running program.
        .globl  break_entry
        .type   break_entry, @function
break_entry:
        pushw   %ax
        pushw   %bx
        movw    %ss, %ax
        movw    %cs, %bx
        cmpw    %ax, %bx
        popw    %bx
        popw    %ax
        je      1f
        ljmpw   *%cs:break_old
1:
        pushal
        pushw   %ds
        pushw   %es
        movzwl  %sp, %esp
        pushw   %cs
        popw    %ds
        pushw   %cs
        popw    %es
        cld
        pushw   %cs:dos_call_sp
        movl    break_function, %ecx
        testl   %ecx, %ecx
        jz      .Lbreak_called
        movl    $2, %eax
        calll   *%ecx
.Lbreak_called:
        popw    %cs:dos_call_sp
        popw    %es
        popw    %ds
        popal
        iretw
        .size   break_entry, .-break_entry

#ifdef ZO_STACK_REPORT
        .data
        .balign 2
        .globl  deepest_request
deepest_request:                        // the lowest SP of a request
        .word   0xffff
#endif

#ifdef ZO_INSTRUCTION_COUNT
        // In the stub, which a step may land in while zo is swapped out.
        .section .resident, "awx"
        .code16
count_step:
        addl    $1, %cs:instructions
        iretw
instructions:
        .skip   4

        .text
        .code16gcc
// uint32_t count_stop(): the trap flag off, INT 1 as it was; the count.
        .globl  count_stop
        .type   count_stop, @function
count_stop:
        pushfw
        popw    %ax
        andw    $0xfeff, %ax
        pushw   %ax
        popfw
        pushw   %es
        xorw    %ax, %ax
        movw    %ax, %es
        movw    old_step, %ax
        movw    %ax, %es:4
        movw    old_step + 2, %ax
        movw    %ax, %es:6
        popw    %es
        movl    instructions, %eax
        retl
        .size   count_stop, .-count_stop

        .bss
        .balign 4
old_step:
        .skip   4
#endif

        .bss
        .balign 2
        .globl  dos_call_sp
dos_call_sp:
        .skip   2
critical_ss:
        .skip   2
critical_sp:
        .skip   2
dos_call_active:                        // 1 while dos_call's request runs, 2 dos_request's
        .skip   2
critical_raised:
        .skip   1
        .balign 2
        .balign 4
        .globl  critical_function
critical_function:
        .skip   4
        .globl  break_function
break_function:
        .skip   4

        .section .note.GNU-stack, "", @progbits
