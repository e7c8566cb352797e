// realdos: a resident stand-in for what real DOS does and DOSBox does not,
// loaded before zo in the DOSBox cases, and a few small tools for them.
//
//   REALDOS /B            stays resident: while BREAK is on, every request
//                         that DOS checks for a Ctrl-C (all above 0Ch but
//                         33h, 50h, 51h, 62h and 64h; 4Ch is left alone, as
//                         if the Ctrl-C came just after its check) looks at
//                         the next byte of a redirected standard input; a
//                         03h there is taken, "^C" and a line end are
//                         written to standard output and INT 23h is raised
//                         with the caller's registers on the caller's stack.
//                         An IRET, or a RETF with carry clear, starts the
//                         request again; a RETF with carry set ends the
//                         program, as DOS does. It also stands in for DOS's
//                         own INT 23h handler, which ends the program
//                         (DOSBox's, an INT 20h in the shell's segment,
//                         would end the shell instead). A program ended so
//                         has the end type of a Ctrl-C, as in DOS: the
//                         next 4Dh returns AH = 01h (DOSBox's never does).
//   REALDOS /Edaa:ffff..  stays resident: the requests with the function
//                         numbers ff (hex, up to eight) on drive d raise
//                         INT 24h as DOS does when the drive is not ready:
//                         on the caller's stack below its registers, with
//                         AH = aa (the answers allowed: 08h Fail, 10h Retry,
//                         20h Ignore) and the disk area bits of a directory,
//                         AL = the drive (0 is A:), DI = 2 (drive not ready),
//                         BP:SI = a device header. The answer decides, with
//                         DOS's substitutions for an answer not allowed
//                         (Ignore and Retry become Fail, Fail becomes
//                         Abort): Fail returns carry set and AX = 53h,
//                         Ignore carry clear, Retry raises it again, Abort
//                         ends the program. A read or write (3Fh, 40h) on a
//                         handle above the five standard ones is on the
//                         drive of the file opened or made last (3Ch, 3Dh,
//                         5Ah, 5Bh): with 3F among the ff, a file on drive
//                         d cannot be read back once it is opened again (a
//                         disk taken out meanwhile); with 40, not written.
//                         A find next (4Fh) is on the drive of the last
//                         find first (4Eh): with 4F, a folder's search
//                         stops at its second name.
//   REALDOS /J            stays resident: answers 6300h with the lead-byte
//                         table of Shift JIS, as a Japanese DOS does
//                         (DOSBox gives an empty one)
//   REALDOS /K            stays resident: the character reads (01h, 07h,
//                         08h) as FreeDOS makes them: a 03h read from a
//                         redirected standard input stands for a Ctrl-Break
//                         and sets the BIOS's Ctrl-Break flag (bit 7 of
//                         0040:0071h), as the keyboard handler does; while
//                         that bit is set, every such read returns 03h and
//                         takes nothing (FreeDOS clears it only in its
//                         break check, which these reads do not make)
//   REALDOS /M            stays resident: standard output stands for the
//                         console device, whose mode DOS keeps in the one
//                         file entry that zo and the programs it starts
//                         share: IOCTL 4400h on handle 1 reports a device
//                         (00D3h, bit 5 set while binary), 4401h sets bit
//                         5 (DH must be 0), and while it is cooked every
//                         write on handle 1 (40h) looks at the next byte of
//                         a redirected standard input, as DOS looks at the
//                         keyboard: a Ctrl-S (13h) there is taken with the
//                         key after it (the pause and the key that ends
//                         it), a Ctrl-P (10h) is taken and turns the copy
//                         to the printer on or off; zo never reads either
//   REALDOS /W            stays resident: each output request costs what a
//                         real kernel and console driver spend on it,
//                         wherever the output goes: about 1,100
//                         instructions for a byte of function 06h, 600 and
//                         270 a byte for a write on handle 1 (40h), as
//                         FreeDOS with NANSI.SYS takes them
//   REALDOS /I            writes the console's mode as /M keeps it, and the
//                         Ctrl-S and Ctrl-P that cooked writes took, in
//                         hex: "console cooked, 00 taken"
//   REALDOS /X            sets the console (/M) binary
//   REALDOS /Q            writes the BIOS's tick count (0040:006Ch, 18.2 a
//                         second) in hex: "ticks 0001A2B3"
//   REALDOS /H            stays resident: find first and find next (4Eh,
//                         4Fh) pass over an entry with the hidden or system
//                         bit that the search's attributes do not ask for,
//                         as DOS does (DOSBox and DOSBox-X return it)
//   REALDOS /C            reads three characters with function 07h and
//                         writes them in hex: "03 6A 0D"
//   REALDOS /A PATH       writes the PC98's key assignments (INT DCh,
//                         CL = 0Ch, AX = 0: 386 bytes) to the file PATH;
//                         for a PC98 only
//   REALDOS /Z            sets the BIOS's Ctrl-Break flag (bit 7 of
//                         0040:0071h), as the keyboard handler of an IBM
//                         PC does at a Ctrl-Break press during a program
//   REALDOS /S            writes "BREAK is on" or "BREAK is off"
//   REALDOS /N, /F        sets BREAK on, off (DOSBox has no BREAK command)
//   REALDOS /T PATH       an ordinary program: changes directory to PATH,
//                         then writes "came back" or "came back, failed"
//   REALDOS /R            reads one byte of standard input
//   REALDOS /Dd           writes drive d's current directory: "E:\SUB"
//   REALDOS /P            for its parent and the parents above it, the word
//                         that follows the environment's final zero and the
//                         path after it: "env 0001 D:\ZO-ANSI.COM"
// Options may be combined; /B, /E, /H, /J, /K, /M and /W must come first.

        .section .text.start, "ax"
        .code16
        .globl  _start
_start:
        jmp     main

// ---- The resident part ----

old21:          .word   0, 0
break_mode:     .byte   0
ctrl_c_ended:   .byte   0       // the last program ended was ended by a Ctrl-C
dbcs_mode:      .byte   0
hidden_mode:    .byte   0
search_attr:    .byte   0       // of the last 4Eh
freedos_read:   .byte   0
shift_jis:      .byte   0x81, 0x9f, 0xe0, 0xfc, 0, 0
console_mode:   .byte   0       // /M
console_binary: .byte   0       // 20h while binary
keys_taken:     .byte   0       // Ctrl-S and Ctrl-P taken by cooked writes
printer_echo:   .byte   0
slow_mode:      .byte   0       // /W
input_at:       .word   0, 0    // standard input's position before a byte read
crit_drive:     .byte   0       // 1 is A:, 0 none
crit_bits:      .byte   0
crit_functions: .fill   9, 1, 0 // ended by 0
opened_drive:   .byte   0       // of the last 3Ch, 3Dh, 5Ah, 5Bh; 1 is A:
search_drive:   .byte   0       // of the last 4Eh
peeked:         .byte   0
saved_sp:       .word   0
after_sp:       .word   0
regs_sp:        .word   0
answer:         .byte   0
ctrl_c_text:    .ascii  "^C\r\n"
// A block device's header: next, attributes, strategy, interrupt, units.
device_header:  .word   0xFFFF, 0xFFFF, 0x0000, 0, 0
                .byte   1
                .fill   7, 1, 0

// The real DOS, with the caller's registers.
#define DOS     pushf; lcall *%cs:old21

hook21:
        cmpb    $0, %cs:slow_mode
        je      1f
        call    kernel_work
1:
        cmpb    $0, %cs:console_mode
        je      1f
        cmpw    $1, %bx
        jne     1f
        cmpw    $0x4400, %ax
        je      console_get
        cmpw    $0x4401, %ax
        je      console_set
        cmpw    $0x44f0, %ax
        je      console_taken
        cmpb    $0x40, %ah
        jne     1f
        cmpb    $0, %cs:console_binary
        jne     1f
        call    cooked_write_check
1:
        cmpb    $0, %cs:hidden_mode
        je      1f
        cmpb    $0x4e, %ah
        je      find_visible
        cmpb    $0x4f, %ah
        je      find_visible
1:
        cmpb    $0, %cs:freedos_read
        je      1f
        cmpb    $0x01, %ah
        je      freedos_character_read
        cmpb    $0x07, %ah
        je      freedos_character_read
        cmpb    $0x08, %ah
        je      freedos_character_read
1:
        cmpw    $0x6300, %ax
        jne     1f
        cmpb    $0, %cs:dbcs_mode
        je      1f
        pushw   %cs
        popw    %ds
        movw    $shift_jis, %si
        movb    $0, %al
        pushw   %bp
        movw    %sp, %bp
        andw    $0xfffe, 6(%bp)
        popw    %bp
        iret
1:
        cmpb    $0, %cs:crit_drive
        je      .Lbreak_check
        cmpb    $0x3c, %ah
        je      2f
        cmpb    $0x3d, %ah
        je      2f
        cmpb    $0x5a, %ah
        je      2f
        cmpb    $0x5b, %ah
        jne     3f
2:
        pushw   %di
        movw    $opened_drive, %di
        call    note_drive
        popw    %di
3:
        cmpb    $0x4e, %ah
        jne     4f
        pushw   %di
        movw    $search_drive, %di
        call    note_drive
        popw    %di
4:
        call    critical_wanted
        jnc     .Lbreak_check
        jmp     raise_critical

.Lbreak_check:
        cmpb    $0, %cs:break_mode
        je      .Lchain
        cmpb    $0x4d, %ah
        je      end_type
        cmpb    $0x0c, %ah
        jbe     .Lchain
        cmpb    $0x33, %ah
        je      .Lchain
        cmpb    $0x4c, %ah
        je      .Lchain
        cmpb    $0x50, %ah
        je      .Lchain
        cmpb    $0x51, %ah
        je      .Lchain
        cmpb    $0x62, %ah
        je      .Lchain
        cmpb    $0x64, %ah
        je      .Lchain
        call    ctrl_c_waiting
        jc      raise_break
.Lchain:
        ljmpw   *%cs:old21

// The work a real kernel does for an output request (see /W): a LOOP is
// one instruction an iteration.
kernel_work:
        cmpb    $0x06, %ah
        jne     1f
        cmpb    $0xff, %dl              // an input request
        je      9f
        pushw   %cx
        movw    $1100, %cx
2:
        loop    2b
        popw    %cx
        ret
1:
        cmpb    $0x40, %ah
        jne     9f
        cmpw    $1, %bx
        jne     9f
        pushw   %ax
        pushw   %cx
        movw    %cx, %ax                // the bytes
        movw    $600, %cx
3:
        loop    3b
        testw   %ax, %ax
        jz      5f
4:
        movw    $267, %cx               // and MOV, DEC, JNZ: 270 a byte
6:
        loop    6b
        decw    %ax
        jnz     4b
5:
        popw    %cx
        popw    %ax
9:
        ret

// IOCTL on the console that handle 1 stands for (see /M).
console_get:
        movw    $0x00d3, %dx
        orb     %cs:console_binary, %dl
        movw    %dx, %ax
        jmp     console_done
console_set:
        testb   %dh, %dh
        jz      1f
        movw    $0x000d, %ax            // invalid data
        pushw   %bp
        movw    %sp, %bp
        orw     $1, 6(%bp)
        popw    %bp
        iret
1:
        movb    %dl, %cs:console_binary
        andb    $0x20, %cs:console_binary
        jmp     console_done
console_taken:
        movb    %cs:keys_taken, %al
        movb    $0, %ah
console_done:
        pushw   %bp
        movw    %sp, %bp
        andw    $0xfffe, 6(%bp)
        popw    %bp
        iret

// A cooked write looks at the keyboard first (see /M).
cooked_write_check:
        pushw   %ax
        call    input_byte
        jc      9f
        cmpb    $0x13, %al
        je      1f
        cmpb    $0x10, %al
        je      2f
        call    input_back
        jmp     9f
1:
        incb    %cs:keys_taken          // the pause; the key after it ends it
        call    input_byte
        jmp     9f
2:
        incb    %cs:keys_taken
        xorb    $1, %cs:printer_echo
9:
        popw    %ax
        ret

// The next byte of a redirected standard input into AL, its position
// before into input_at; carry set when there is none (or input is a
// device).
input_byte:
        pushw   %bx
        pushw   %cx
        pushw   %dx
        pushw   %ds
        movw    $0x4400, %ax
        xorw    %bx, %bx
        DOS
        jc      8f
        testb   $0x80, %dl
        jnz     8f
        movw    $0x4201, %ax
        xorw    %bx, %bx
        xorw    %cx, %cx
        xorw    %dx, %dx
        DOS
        jc      8f
        movw    %ax, %cs:input_at
        movw    %dx, %cs:input_at + 2
        pushw   %cs
        popw    %ds
        movw    $0x3f00, %ax
        xorw    %bx, %bx
        movw    $1, %cx
        movw    $peeked, %dx
        DOS
        jc      8f
        cmpw    $1, %ax
        jne     8f
        movb    %cs:peeked, %al
        clc
        jmp     9f
8:
        stc
9:
        popw    %ds
        popw    %dx
        popw    %cx
        popw    %bx
        ret

// Standard input back where input_byte found it.
input_back:
        pushw   %ax
        pushw   %bx
        pushw   %cx
        pushw   %dx
        movw    $0x4200, %ax
        xorw    %bx, %bx
        movw    %cs:input_at + 2, %cx
        movw    %cs:input_at, %dx
        DOS
        popw    %dx
        popw    %cx
        popw    %bx
        popw    %ax
        ret

// Carry set when the next byte of a redirected standard input is 03h (it
// is then taken) while BREAK is on; else nothing is read.
ctrl_c_waiting:
        pushw   %ax
        pushw   %dx
        movw    $0x3300, %ax
        DOS
        testb   %dl, %dl
        jz      8f
        call    input_byte
        jc      8f
        cmpb    $0x03, %al
        je      9f                      // taken
        call    input_back
8:
        popw    %dx
        popw    %ax
        clc
        ret
9:
        popw    %dx
        popw    %ax
        stc
        ret

// DOS's answer to a Ctrl-C found at the start of a request.
raise_break:
        pushw   %ax
        pushw   %bx
        pushw   %cx
        pushw   %dx
        pushw   %ds
        pushw   %cs
        popw    %ds
        movw    $0x4000, %ax
        movw    $1, %bx
        movw    $4, %cx
        movw    $ctrl_c_text, %dx
        DOS
        popw    %ds
        popw    %dx
        popw    %cx
        popw    %bx
        popw    %ax
        movw    %sp, %cs:saved_sp
        int     $0x23
        movw    %sp, %cs:after_sp
        jnc     1f
        pushw   %ax
        movw    %cs:after_sp, %ax
        cmpw    %cs:saved_sp, %ax
        popw    %ax
        jne     2f
1:
        movw    %cs:saved_sp, %sp       // IRET, or RETF with carry clear
        jmp     hook21
2:
        movw    %cs:saved_sp, %sp       // RETF with carry set: the end
        movb    $1, %cs:ctrl_c_ended
        movw    $0x4c00, %ax
        ljmpw   *%cs:old21

// 4Dh after a program ended for a Ctrl-C: its end type is 01h.
end_type:
        cmpb    $0, %cs:ctrl_c_ended
        je      .Lchain
        movb    $0, %cs:ctrl_c_ended
        DOS
        movb    $0x01, %ah
        iret

// A search as DOS makes it (see /H): an entry whose hidden or system bit
// the attributes of the search (CX of its 4Eh) leave out is passed over.
find_visible:
        cmpb    $0x4e, %ah
        jne     1f
        movb    %cl, %cs:search_attr
1:
        DOS
        jc      3f
        pushw   %es
        pushw   %bx
        pushw   %ax
        movb    $0x2f, %ah              // the transfer area: the entry found
        DOS
        movb    %es:0x15(%bx), %al
        movb    %cs:search_attr, %ah
        notb    %ah
        andb    %ah, %al
        testb   $0x06, %al
        popw    %ax
        popw    %bx
        popw    %es
        jz      2f
        movb    $0x4f, %ah              // not asked for: the next one
        jmp     1b
2:
        pushw   %bp
        movw    %sp, %bp
        andw    $0xfffe, 6(%bp)         // found: carry clear
        popw    %bp
        iret
3:
        pushw   %bp
        movw    %sp, %bp
        orw     $1, 6(%bp)              // none: carry set, AX from DOS
        popw    %bp
        iret

// A character read as FreeDOS makes it (see /K).
freedos_character_read:
        pushw   %ds
        pushw   %bx
        movw    $0x0040, %bx
        movw    %bx, %ds
        testb   $0x80, 0x71
        jz      1f
        movb    $0x03, %al              // the flag is set: Ctrl-C again
        jmp     2f
1:
        popw    %bx
        popw    %ds
        DOS
        pushw   %ds
        pushw   %bx
        cmpb    $0x03, %al
        jne     2f
        movw    $0x0040, %bx
        movw    %bx, %ds
        orb     $0x80, 0x71             // the Ctrl-Break press
2:
        popw    %bx
        popw    %ds
        iret

// DOS's own INT 23h handler: the end of the running program.
default_break:
        movb    $1, %cs:ctrl_c_ended
        movw    $0x4c00, %ax
        ljmpw   *%cs:old21

// Carry set when the request in AH is one of crit_functions on crit_drive.
critical_wanted:
        pushw   %ax
        pushw   %bx
        pushw   %si
        movw    $crit_functions, %si
1:
        movb    %cs:(%si), %bl
        testb   %bl, %bl
        jz      8f
        incw    %si
        cmpb    %bl, %ah
        jne     1b
        // The drive the request names: DL for 47h, the last opened file's
        // for 3Fh and 40h on a handle above 4, the last find first's for
        // 4Fh, else a path at DS:DX that begins with a letter and a
        // colon, else the current one.
        cmpb    $0x4f, %ah
        jne     7f
        movb    %cs:search_drive, %bl
        jmp     4f
7:
        cmpb    $0x3f, %ah
        je      6f
        cmpb    $0x40, %ah
        jne     5f
6:
        pushw   %bp
        movw    %sp, %bp
        movw    4(%bp), %bx             // the caller's BX: the handle
        popw    %bp
        cmpw    $5, %bx
        jb      8f
        movb    %cs:opened_drive, %bl
        jmp     4f
5:
        cmpb    $0x47, %ah
        jne     2f
        movb    %dl, %bl
        testb   %bl, %bl
        jnz     4f
        jmp     3f
2:
        movw    %dx, %si
        cmpb    $':', 1(%si)
        jne     3f
        movb    (%si), %bl
        andb    $0xdf, %bl
        subb    $'A' - 1, %bl
        jmp     4f
3:
        movb    $0x19, %ah
        DOS
        movb    %al, %bl
        incb    %bl
4:
        cmpb    %cs:crit_drive, %bl
        jne     8f
        popw    %si
        popw    %bx
        popw    %ax
        stc
        ret
8:
        popw    %si
        popw    %bx
        popw    %ax
        clc
        ret

// The drive of the path at DS:DX (its letter, else the current drive)
// into the byte at CS:DI.
note_drive:
        pushw   %ax
        pushw   %si
        movw    %dx, %si
        cmpb    $':', 1(%si)
        jne     1f
        movb    (%si), %al
        andb    $0xdf, %al
        subb    $'A' - 1, %al
        jmp     2f
1:
        movb    $0x19, %ah
        DOS
        incb    %al
2:
        movb    %al, %cs:(%di)
        popw    %si
        popw    %ax
        ret

// INT 24h as DOS raises it, on the caller's stack right below its IRET
// frame and its registers.
raise_critical:
        pushw   %es
        pushw   %ds
        pushw   %bp
        pushw   %di
        pushw   %si
        pushw   %dx
        pushw   %cx
        pushw   %bx
        pushw   %ax
        movw    %sp, %cs:regs_sp
        movb    %cs:crit_bits, %ah
        orb     $0x04, %ah              // a disk error in a directory, reading
        movb    %cs:crit_drive, %al
        decb    %al
        movw    $2, %di
        movw    %cs, %bp
        movw    $device_header, %si
        movw    %bp, %ds
        int     $0x24
        movw    %cs:regs_sp, %sp
        // The answer as DOS takes it: Ignore and Retry not allowed become
        // Fail, Fail not allowed becomes Abort.
        movb    %cs:crit_bits, %ah
        cmpb    $0, %al
        je      1f
        cmpb    $1, %al
        je      2f
        cmpb    $3, %al
        je      .Lwant_fail
        jmp     .Labort
1:
        testb   $0x20, %ah              // Ignore
        jnz     3f
        jmp     .Lwant_fail
2:
        testb   $0x10, %ah              // Retry
        jnz     3f
.Lwant_fail:
        movb    $3, %al
        testb   $0x08, %ah
        jz      .Labort
3:
        movb    %al, %cs:answer
        popw    %ax
        popw    %bx
        popw    %cx
        popw    %dx
        popw    %si
        popw    %di
        popw    %bp
        popw    %ds
        popw    %es
        cmpb    $1, %cs:answer
        jne     4f
        jmp     hook21                  // Retry: the drive is still not ready
4:
        pushw   %bp
        movw    %sp, %bp
        andw    $0xfffe, 6(%bp)         // Ignore: carry clear
        cmpb    $0, %cs:answer
        je      5f
        orw     $1, 6(%bp)              // Fail: carry set, AX = 53h
        movw    $0x0053, %ax
5:
        popw    %bp
        iret
.Labort:
        addw    $18, %sp
        movw    $0x4c00, %ax
        ljmpw   *%cs:old21

// ---- Start: the options ----

main:
        cld
        movw    $0x81, %si
.Lnext_option:
        lodsb
        cmpb    $' ', %al
        je      .Lnext_option
        cmpb    $'\t', %al
        je      .Lnext_option
        cmpb    $'/', %al
        jne     .Lend_of_options
        lodsb
        andb    $0xdf, %al
        cmpb    $'B', %al
        je      option_b
        cmpb    $'E', %al
        je      option_e
        cmpb    $'S', %al
        je      option_s
        cmpb    $'N', %al
        je      option_n
        cmpb    $'F', %al
        je      option_f
        cmpb    $'T', %al
        je      option_t
        cmpb    $'R', %al
        je      option_r
        cmpb    $'P', %al
        je      option_p
        cmpb    $'J', %al
        je      option_j
        cmpb    $'H', %al
        je      option_h
        cmpb    $'D', %al
        je      option_d
        cmpb    $'K', %al
        je      option_k
        cmpb    $'A', %al
        je      option_a
        cmpb    $'C', %al
        je      option_c
        cmpb    $'M', %al
        je      option_m
        cmpb    $'W', %al
        je      option_w
        cmpb    $'I', %al
        je      option_i
        cmpb    $'X', %al
        je      option_x
        cmpb    $'Q', %al
        je      option_q
        cmpb    $'Z', %al
        je      option_z
.Lend_of_options:
        cmpb    $0, resident
        je      .Lexit
        // The hook, then only the resident part stays.
        movw    $0x3521, %ax
        int     $0x21
        movw    %bx, old21
        movw    %es, old21 + 2
        movw    $0x2521, %ax
        movw    $hook21, %dx
        int     $0x21
        movw    $0x3100, %ax
        movw    $__static_paragraphs, %dx
        int     $0x21
.Lexit:
        movw    $0x4c00, %ax
        int     $0x21

resident:       .byte   0

option_b:
        movb    $1, break_mode
        movb    $1, resident
        // DOS puts INT 23h back from the PSP as this program stays resident.
        movw    $default_break, 0x0e
        movw    %cs, 0x10
        jmp     .Lnext_option

option_h:
        movb    $1, hidden_mode
        movb    $1, resident
        jmp     .Lnext_option

option_j:
        movb    $1, dbcs_mode
        movb    $1, resident
        jmp     .Lnext_option

option_k:
        movb    $1, freedos_read
        movb    $1, resident
        jmp     .Lnext_option

option_m:
        movb    $1, console_mode
        movb    $1, resident
        jmp     .Lnext_option

option_w:
        movb    $1, slow_mode
        movb    $1, resident
        jmp     .Lnext_option

option_i:
        movw    $0x4400, %ax
        movw    $1, %bx
        int     $0x21
        testb   $0x20, %dl
        movw    $cooked_text, %dx
        jz      1f
        movw    $binary_text, %dx
1:
        call    print
        movw    $0x44f0, %ax
        movw    $1, %bx
        int     $0x21
        call    print_hex_byte
        movw    $taken_text, %dx
        call    print
        jmp     .Lnext_option

option_x:
        movw    $0x4401, %ax
        movw    $1, %bx
        movw    $0x00f3, %dx
        int     $0x21
        jmp     .Lnext_option

option_q:
        pushw   %si
        pushw   %es
        movw    $0x0040, %ax
        movw    %ax, %es
        cli
        movw    %es:0x6c, %bx
        movw    %es:0x6e, %ax
        sti
        popw    %es
        pushw   %bx
        movw    $ticks_text, %dx
        call    print
        call    print_hex_word
        popw    %ax
        call    print_hex_word
        movw    $line_end_text, %dx
        call    print
        popw    %si
        jmp     .Lnext_option

option_z:
        pushw   %ds
        movw    $0x0040, %ax
        movw    %ax, %ds
        orb     $0x80, 0x71
        popw    %ds
        jmp     .Lnext_option

option_c:
        pushw   %si
        movw    $3, %si
1:
        movb    $0x07, %ah
        int     $0x21
        call    print_hex_byte
        decw    %si
        jz      2f
        movw    $blank_text, %dx
        call    print
        jmp     1b
2:
        movw    $line_end_text, %dx
        call    print
        popw    %si
        jmp     .Lnext_option

// AL as two hex digits.
print_hex_byte:
        movw    $byte_text, %di
        movb    %al, %ah
        shrb    $4, %al
        call    1f
        movb    %ah, %al
        andb    $15, %al
        call    1f
        movw    $byte_text, %dx
        call    print
        ret
1:
        addb    $'0', %al
        cmpb    $'9', %al
        jbe     2f
        addb    $'A' - '9' - 1, %al
2:
        movb    %al, (%di)
        incw    %di
        ret

// /A PATH: the key assignments into key_table, then into the file.
option_a:
        lodsb
        cmpb    $' ', %al
        je      option_a
        decw    %si
        movw    %si, %dx
1:
        lodsb
        cmpb    $' ', %al
        ja      1b
        movb    $0, -1(%si)
        pushw   %si
        pushw   %dx
        movw    $key_table, %dx
        xorw    %ax, %ax
        movw    $0x000c, %cx
        int     $0xdc
        popw    %dx
        movw    $0x3c00, %ax
        xorw    %cx, %cx
        int     $0x21
        jc      2f
        movw    %ax, %bx
        movw    $0x4000, %ax
        movw    $386, %cx
        movw    $key_table, %dx
        int     $0x21
        movw    $0x3e00, %ax
        int     $0x21
2:
        popw    %si
        decw    %si
        jmp     .Lnext_option

// /Dd: "D:\" and the directory 47h gives.
option_d:
        lodsb
        andb    $0xdf, %al
        movb    %al, dir_text
        movb    %al, %dl
        subb    $'A' - 1, %dl
        pushw   %si
        movw    $dir_text + 3, %si
        movb    $0x47, %ah
        int     $0x21
        popw    %si
        movw    $dir_text, %dx
        call    print
        movw    $line_end_text, %dx
        call    print
        jmp     .Lnext_option

// /Edaa:ffff...
option_e:
        lodsb
        andb    $0xdf, %al
        subb    $'A' - 1, %al
        movb    %al, crit_drive
        call    hex_byte
        movb    %al, crit_bits
        lodsb                           // ':'
        movw    $crit_functions, %di
        movw    $8, %cx
1:
        cmpb    $' ', (%si)
        jbe     2f
        call    hex_byte
        movb    %al, (%di)
        incw    %di
        loop    1b
2:
        movb    $1, resident
        jmp     .Lnext_option

// Two hex digits at SI into AL.
hex_byte:
        call    hex_digit
        movb    %al, %ah
        shlb    $4, %ah
        call    hex_digit
        orb     %ah, %al
        ret
hex_digit:
        lodsb
        cmpb    $'9', %al
        jbe     1f
        andb    $0xdf, %al
        subb    $'A' - 10 - '0', %al
1:
        subb    $'0', %al
        ret

option_s:
        movw    $0x3300, %ax
        int     $0x21
        testb   %dl, %dl
        movw    $break_on_text, %dx
        jnz     1f
        movw    $break_off_text, %dx
1:
        call    print
        jmp     .Lnext_option

option_n:
        movb    $1, %dl
        jmp     1f
option_f:
        movb    $0, %dl
1:
        movw    $0x3301, %ax
        int     $0x21
        jmp     .Lnext_option

option_t:
        lodsb
        cmpb    $' ', %al
        je      option_t
        decw    %si
        movw    %si, %dx
1:
        lodsb
        cmpb    $' ', %al
        ja      1b
        movb    $0, -1(%si)
        movb    $0x3b, %ah
        int     $0x21
        movw    $came_back_text, %dx
        jnc     2f
        movw    $came_back_failed_text, %dx
2:
        call    print
        jmp     .Lend_of_options

option_r:
        movw    $0x3f00, %ax
        xorw    %bx, %bx
        movw    $1, %cx
        movw    $peeked, %dx
        int     $0x21
        jmp     .Lnext_option

// The parents' environments, up to four of them.
option_p:
        pushw   %si
        movw    %cs, %ax
        movw    $4, %cx
1:
        movw    %ax, %es
        movw    %es:0x16, %bx           // the parent
        cmpw    %ax, %bx
        je      8f                      // the first shell is its own parent
        testw   %bx, %bx
        jz      8f
        movw    %bx, %es
        pushw   %bx
        pushw   %cx
        movw    %es:0x2c, %ax
        testw   %ax, %ax
        jz      7f
        call    print_environment_tail
7:
        popw    %cx
        popw    %ax
        loop    1b
8:
        pushw   %cs
        popw    %es
        popw    %si
        jmp     .Lnext_option

// "env WORD PATH" of the environment block at segment AX.
print_environment_tail:
        pushw   %ds
        movw    %ax, %ds
        xorw    %si, %si
1:
        lodsb                           // a string
        testb   %al, %al
        jnz     1b
        cmpb    $0, (%si)
        jne     1b                      // the next string
        incw    %si                     // past the final zero
        lodsw
        movw    %si, %di
        popw    %ds
        pushw   %ax
        movw    $env_text, %dx
        call    print
        popw    %ax
        pushw   %di
        call    print_hex_word
        popw    %di
        movw    $blank_text, %dx
        call    print
        pushw   %ds
        movw    %es:0x2c, %ax
        movw    %ax, %ds
        movw    %di, %dx
        call    print
        popw    %ds
        movw    $line_end_text, %dx
        call    print
        ret

print_hex_word:
        movw    $hex_text, %di
        movw    $4, %cx
1:
        rolw    $4, %ax
        movb    %al, %bl
        andb    $15, %bl
        addb    $'0', %bl
        cmpb    $'9', %bl
        jbe     2f
        addb    $'A' - '9' - 1, %bl
2:
        movb    %bl, (%di)
        incw    %di
        loop    1b
        movw    $hex_text, %dx
        call    print
        ret

// The text at DS:DX, ended by a zero, to standard output.
print:
        pushw   %ax
        pushw   %bx
        pushw   %cx
        pushw   %di
        movw    %dx, %di
        xorw    %cx, %cx
1:
        cmpb    $0, (%di)
        je      2f
        incw    %di
        incw    %cx
        jmp     1b
2:
        movw    $0x4000, %ax
        movw    $1, %bx
        int     $0x21
        popw    %di
        popw    %cx
        popw    %bx
        popw    %ax
        ret

break_on_text:          .asciz  "BREAK is on\r\n"
break_off_text:         .asciz  "BREAK is off\r\n"
came_back_text:         .asciz  "came back\r\n"
came_back_failed_text:  .asciz  "came back, failed\r\n"
env_text:               .asciz  "env "
cooked_text:            .asciz  "console cooked, "
binary_text:            .asciz  "console binary, "
taken_text:             .asciz  " taken\r\n"
ticks_text:             .asciz  "ticks "
blank_text:             .asciz  " "
line_end_text:          .asciz  "\r\n"
hex_text:               .asciz  "0000"
byte_text:              .asciz  "00"
dir_text:               .ascii  "?:\\"
                        .fill   65, 1, 0
key_table:              .fill   386, 1, 0

        .section .note.GNU-stack, "", @progbits
