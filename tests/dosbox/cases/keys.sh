# The PC's keys that send two bytes (00h and a scan code), from the key
# file: each is one key, which moves, edits or does nothing, and never acts
# as the letter its second byte equals. Then Ctrl-Break under the resident
# stand-in of FreeDOS's character read.
#
# C:\W holds a.txt and b.txt: the listing .., a.txt, b.txt on one line.
# Each case ends with v (the view command names the cursor's entry, or
# the marked ones) and Quit.

QUIT='qyes\r'
UP='\000\110'
DOWN='\000\120'
LEFT='\000\113'
RIGHT='\000\115'
HOME='\000\107'
END='\000\117'
PGUP='\000\111'
PGDN='\000\121'
INS='\000\122'
DEL='\000\123'
F1='\000\073'
F9='\000\103'
F10='\000\104'

keys_case() {
    case_env HOME 'C:\HOME'
    case_file 'C:\HOME\_ZORC' 'view=rec\r\ncopy=rec\r\nedit=rec\r\nremove=rec\r\nmove=rec\r\n'
    case_recorder rec
    case_file 'C:\W\A.TXT' 'a\r\n'
    case_file 'C:\W\B.TXT' 'b\r\n'
    case_args 'c:\w'
}

# What was a command before (the second byte's letter) in brackets.
while IFS='|' read -r keys expected what; do
    case_begin "the PC's $what at the listing"
    keys_case
    case_keys "$keys""v$QUIT"
    dos_run
    expect_status 0
    expect_commands "$expected"
    expect_cwd 'C:\W'
    case_end
done <<TABLE
$DOWN|rec a.txt|Down moves down (not P, Search pattern)
j$RIGHT|rec b.txt|Right moves right (not M, mark)
${UP}|rec b.txt|Up moves up, to the last entry (not H, left)
$LEFT|rec b.txt|Left moves left, to the end of the line above (not K, up)
j$HOME|rec ..|Home goes to the top of the page (not G)
jj$PGDN|rec ..|Page Down turns the page, here to the only one (not Q, Quit)
jj$PGUP|rec ..|Page Up turns the page back (not I)
j$INS|rec a.txt|Ins marks, then moves down (not R, Rename)
$DEL|rec ..|Del does nothing (not S, Shell command)
$END|rec ..|End does nothing (not O, the editor)
$F9$F10$F1|rec ..|F9, F10 and F1 do nothing (not C, Copy, nor D, Delete)
TABLE

# At a prompt: the cursor keys edit, Up and Down recall, and none types its
# second byte. Execute (all) runs the line typed with the cursor's entry.
while IFS='|' read -r keys expected what; do
    case_begin "the PC's keys at a prompt: $what"
    keys_case
    case_keys "x$keys\r$QUIT"
    dos_run
    expect_status 0
    expect_commands "$expected"
    case_end
done <<TABLE
ec b${HOME}r${END}a$LEFT$LEFT$DEL|rec a ..|Home and End jump, Left moves, Del deletes
rec a$F1$F10$INS$PGDN$PGUP|rec a ..|the function keys, Ins and the page keys type nothing
TABLE

case_begin "the PC's keys at a prompt: Up recalls the answer before, Down a newer one"
keys_case
case_keys "xrec 1\rxrec 2\rx$UP$UP$DOWN\r$QUIT"
dos_run
expect_status 0
expect_commands 'rec 1 ..' 'rec 2 ..' 'rec 2 ..'
case_end

# PAUSE after a shell command takes Down whole: its second byte (P) opens
# no Search pattern afterwards, and the cursor has not moved.
case_begin "the PC's Down ends PAUSE whole"
keys_case
case_keys "srem\r${DOWN}v$QUIT"
dos_run
expect_status 0
expect_commands 'rec ..'
case_end

# ---- Ctrl-Break on FreeDOS ----

# The stand-in's read: after the 03h that stands for Ctrl-Break every
# character read gives 03h again, until something clears the BIOS's flag.
while IFS='|' read -r options expected what; do
    case_begin "stand-in: three character reads after a Ctrl-Break, $what"
    case_program realdos
    [ -n "$options" ] && case_realdos "$options"
    case_keys 'x\003j\r'
    case_args '/C'
    dos_run
    expect_output "$expected"
    case_end
done <<'TABLE'
|78 03 6A|as DOSBox reads
/K|78 03 03|as FreeDOS reads
TABLE

# zo (from before it cleared the flag) spins there for ever, reading 03h.
while IFS='|' read -r setting what; do
    case_begin "FreeDOS's read, BREAK $what: after a Ctrl-Break j still moves and Quit ends with 0"
    keys_case
    case_realdos /K
    case_realdos "$setting"
    case_keys "\003jv$QUIT"
    dos_run
    expect_status 0
    expect_commands 'rec a.txt'
    expect_cwd 'C:\W'
    case_end
done <<'TABLE'
/N|on
/F|off
TABLE

# Keys typed ahead on the keyboard: standard input is the console and the
# keys wait in the BIOS's buffer as zo starts (ahead.com). Every one is
# handled and the screen ends drawn whole, as the same keys from the key
# file leave it; the pages between are not drawn, so zo writes less.
# C:\MANY holds 150 files: with .. two pages of 21 lines.
AHEAD=(04 04 04 6D 6D 04 04 6A 71 79 65 73 0D)   # Ctrl-D x 3, m m, Ctrl-D x 2, j, q, yes
from_file=""
for how in file keyboard; do
    case_begin "keys $how: marks and pages typed ahead are all handled, the screen ends whole"
    case_env HOME 'C:\'
    case_file 'C:\_ZORC' 'view=rec\r\n'
    for n in $(seq 0 149); do case_file "C:\\MANY\\F$(printf %03d "$n")" ''; done
    case_args 'c:\many'
    if [ "$how" = file ]; then
        case_keys "$(printf '\\x%s' "${AHEAD[@]}")"
    else
        cp "$ZO_DOS_BUILD/ahead.com" "$CASE_DIR/d/AHEAD.COM" 2>/dev/null || fail "no ahead.com"
        case_before "D:\\AHEAD.COM ${AHEAD[*]}"
        case_stdin CON
    fi
    dos_run
    expect_status 0
    screen_before_end
    expect_screen_row 0 " [2/2] c:/many/*.*"
    expect_screen_row 1 "f020#        f046         f072         f098         f124"
    expect_screen_row 2 "f021#        f047         f073         f099         f125"
    expect_cursor_cell 0 1
    bytes=$(wc -c <"$(d_file SCREEN.TXT)")
    if [ "$how" = file ]; then
        from_file=$bytes
    elif [ -n "$from_file" ] && [ "$bytes" -ge "$from_file" ]; then
        fail "typed ahead, zo wrote $bytes bytes; from the key file $from_file: the pages between were drawn"
    fi
    case_end
done
