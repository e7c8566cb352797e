// A stand-in for DOS for two requests: like DOS meeting a critical error,
// it keeps the caller's registers on a stack, raises INT 24h with its own
// DS, AH = the error kind, AL = the drive, DI = the error code (taken from
// the caller's DX) and BP:SI = a device header, then checks that the
// handler answered and kept every register but AL. AH = F0h keeps them on a
// stack of its own, in another segment; AH = F1h on the caller's stack, as
// MS-DOS does. A Fail comes back to the caller as DOS returns it: carry set,
// AX = 53h. Every other request goes on to the real DOS.

#define FAKE_STACK_SIZE 512

        .text
        .code16gcc
        .globl  fake_dos_entry
fake_dos_entry:
        cmpb    $0xf0, %ah
        je      1f
        cmpb    $0xf1, %ah
        je      2f
        ljmpw   *%cs:fake_dos_old
1:
        movw    %ss, %cs:user_ss
        movw    %sp, %cs:user_sp
        movw    %es, %cs:user_es
        movw    %bx, %cs:user_bx
        movw    %cs:fake_dos_segment, %bx
        movw    %bx, %cs:expected_ss
        movw    %bx, %ss
        movw    $FAKE_STACK_SIZE, %sp
        // The caller's IRET frame, then its registers, as DOS keeps them.
        movw    %cs:user_ss, %es
        movw    %cs:user_sp, %bx
        pushw   %es:4(%bx)
        pushw   %es:2(%bx)
        pushw   %es:0(%bx)
        movw    %cs:user_es, %es
        movw    %cs:user_bx, %bx
        jmp     3f
2:
        // On the caller's stack, right below its IRET frame.
        movw    %ss, %cs:user_ss
        movw    %sp, %cs:user_sp
        movw    %ss, %cs:expected_ss
3:
        pushw   %es
        pushw   %ds
        pushw   %bp
        pushw   %di
        pushw   %si
        pushw   %dx
        pushw   %cx
        pushw   %bx
        pushw   %ax

        movw    %dx, %di                // the error code
        movw    $0x3802, %ax            // disk error, fail, retry and ignore allowed; drive C:
        movw    %cs:fake_dos_segment, %bp
        movw    $0x0010, %si
        movw    %bp, %ds                // DOS's own data segment
        movw    $0x1111, %bx
        movw    $0x2222, %cx
        movw    $0x3333, %dx
        pushw   $0x4444
        popw    %es
        movw    %sp, %cs:before_sp
        cli                             // garbage in the high half of ESP
        rorl    $16, %esp
        movw    $0x5678, %sp
        rorl    $16, %esp
        sti
        int     $0x24

        movb    %al, %cs:fake_answer
        movb    $0, %cs:fake_kept
        cmpb    $0x38, %ah
        jne     9f
        cmpw    $0x1111, %bx
        jne     9f
        cmpw    $0x2222, %cx
        jne     9f
        cmpw    $0x3333, %dx
        jne     9f
        cmpw    $0x0010, %si
        jne     9f
        cmpw    %cs:fake_dos_segment, %bp
        jne     9f
        movw    %ds, %ax
        cmpw    %cs:fake_dos_segment, %ax
        jne     9f
        movw    %ss, %ax
        cmpw    %cs:expected_ss, %ax
        jne     9f
        movw    %es, %ax
        cmpw    $0x4444, %ax
        jne     9f
        cmpw    %cs:before_sp, %sp
        jne     9f
        movw    %sp, %bp
        cmpw    6(%bp), %di             // DI still the code (the saved DX)
        jne     9f
        movb    $1, %cs:fake_kept
9:
        // Fail: the caller's registers back, carry set, AX = 53h.
        movw    %cs:before_sp, %sp
        popw    %ax
        popw    %bx
        popw    %cx
        popw    %dx
        popw    %si
        popw    %di
        popw    %bp
        popw    %ds
        popw    %es
        movw    %cs:user_ss, %ss
        movw    %cs:user_sp, %sp
        movw    $0x0053, %ax
        stc
        lretw   $2

        .bss
        .balign 16
        .globl  fake_stack
fake_stack:
        .skip   FAKE_STACK_SIZE
        .balign 2
        .globl  fake_dos_old
fake_dos_old:
        .skip   4
        .globl  fake_dos_segment
fake_dos_segment:
        .skip   2
user_ss:
        .skip   2
user_sp:
        .skip   2
user_es:
        .skip   2
user_bx:
        .skip   2
expected_ss:
        .skip   2
before_sp:
        .skip   2
        .globl  fake_answer
fake_answer:
        .skip   1
        .globl  fake_kept
fake_kept:
        .skip   1

        .section .note.GNU-stack, "", @progbits
