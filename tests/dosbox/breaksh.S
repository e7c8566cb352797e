// breaksh: a command interpreter for the DOSBox cases that a Ctrl-C can
// end. It appends its command tail (" /C LINE") as a line to D:\RUNS.TXT,
// reads one byte of standard input, writes a line end and ends. Under
// REALDOS /B with BREAK on, a Ctrl-C waiting in standard input as it writes
// ends it there, as DOS ends a program (end type 01h): the interpreter
// itself is ended, not a program it ran.

        .section .text.start, "ax"
        .code16
        .globl  _start
_start:
        movw    $0x3d01, %ax            // D:\RUNS.TXT, else a new one
        movw    $runs_name, %dx
        int     $0x21
        jnc     1f
        movb    $0x3c, %ah
        xorw    %cx, %cx
        int     $0x21
        jc      3f
1:
        movw    %ax, %bx
        movw    $0x4202, %ax            // at its end
        xorw    %cx, %cx
        xorw    %dx, %dx
        int     $0x21
        xorw    %cx, %cx                // the tail up to its CR
        movb    0x80, %cl
        incw    %cx                     // the CR after the tail too
        movw    $0x81, %si
        movw    %si, %di
        movb    $0x0d, %al
        repne scasb
        movw    %di, %cx
        subw    $0x82, %cx
        movb    $0x40, %ah
        movw    %si, %dx
        int     $0x21
        movb    $0x40, %ah
        movw    $2, %cx
        movw    $line_end, %dx
        int     $0x21
        movb    $0x3e, %ah
        int     $0x21
3:
        movb    $0x3f, %ah              // one byte of standard input
        xorw    %bx, %bx
        movw    $1, %cx
        movw    $byte, %dx
        int     $0x21
        movb    $0x40, %ah              // a line end: here a Ctrl-C ends it
        movw    $1, %bx
        movw    $2, %cx
        movw    $line_end, %dx
        int     $0x21
        movw    $0x4c00, %ax
        int     $0x21

runs_name:      .asciz  "D:\\RUNS.TXT"
line_end:       .ascii  "\r\n"
byte:           .byte   0

        .section .note.GNU-stack, "", @progbits
