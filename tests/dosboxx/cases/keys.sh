# The keys that send no letter of their own, typed on the emulated keyboard:
# the PC's cursor, page and function keys, and the PC-98's arrows, ROLL UP,
# ROLL DOWN, HOME/CLR, INS, DEL and F1 to F10, which zo-pc98 gives texts of
# its own while it reads keys. Each moves, edits or does nothing: none is
# taken for a letter or for Esc and a letter. A step writes the PC's 00h
# and scan code; the harness types the key (on the PC-98 its counterpart:
# Page Down is ROLL UP, Page Up ROLL DOWN, Home HOME/CLR).

UP='\000\110'
DOWN='\000\120'
LEFT='\000\113'
RIGHT='\000\115'
HOME='\000\107'
PGUP='\000\111'
PGDN='\000\121'
INS='\000\122'
DEL='\000\123'
F1='\000\073'
F2='\000\074'
ALL_F='\000\073\000\074\000\075\000\076\000\077\000\100\000\101\000\102\000\103\000\104'

# 150 files and "..": two pages of 21 lines.
keys_case() {
    case_env HOME 'C:\'
    case_file 'C:\_ZORC' 'view=rec\r\nterm=rec\r\ncopy=rec\r\nedit=rec\r\nremove=rec\r\n'
    case_recorder rec
    for n in $(seq 0 149); do case_file "C:\\MANY\\F$(printf %03d "$n")" ''; done
    case_args 'c:/many'
}

case_begin "the arrows, the page keys, HOME/CLR and INS at the listing"
keys_case
case_keys "$DOWN"
case_step "$RIGHT"
case_step "$UP"
case_step "$DOWN$LEFT"
case_step "$RIGHT$RIGHT$HOME"
case_step "$INS"
case_step "$PGDN"
case_step "$PGUP"
dos_run
screen_at 1
expect_cursor_cell 0 1
screen_at 2
expect_cursor_cell 1 1
screen_at 3
expect_cursor_cell 1 0
screen_at 4
expect_cursor_cell 0 1
screen_at 5
expect_cursor_cell 0 0
screen_at 6
expect_cursor_cell 0 1
screen_at 7
expect_screen_row 0 " [2/2] c:/many/*.*"
screen_at 8
expect_screen_row 0 " [1/2] c:/many/*.*"
expect_commands
case_end

# DEL and the function keys do nothing, and no prompt appears; then INS
# passes over .., which is never marked, and marks f000: v views it.
case_begin "DEL and F1 to F10 do nothing at the listing"
keys_case
case_keys "$DEL$ALL_F"
case_step "$INS$INS"
case_step 'v'
dos_run
screen_at 1
expect_cursor_cell 0 0
expect_screen_row 23 ""
expect_commands 'rec f000'
case_end

# At a prompt: F2 (Esc T on a PC-98 of NEC's keys) neither cancels nor
# starts term; the arrows, HOME/CLR and DEL edit; up and down recall.
case_begin "F2 at a prompt runs nothing; the editing keys edit"
keys_case
case_keys "xec b$F2"
case_step "${HOME}r"
case_step "${RIGHT}${RIGHT}${RIGHT}${DEL}a${LEFT}${LEFT}"
case_step '\r'
case_step "x${UP}"
case_step "${DOWN}"
case_step '\033'
dos_run
screen_at 1
expect_screen_row 23 "Execute (all): ec b"
screen_at 2
expect_screen_row 23 "Execute (all): rec b"
expect_screen_cursor 16 23
screen_at 3
expect_screen_row 23 "Execute (all): rec a"
expect_screen_cursor 18 23
screen_at 5
expect_screen_row 23 "Execute (all): rec a"
screen_at 7
expect_screen_row 23 "Quit"
expect_commands 'rec a ..'
case_end

# PAUSE takes the key whole: F1 (Esc S on a PC-98 of NEC's keys) opens no
# Shell command afterwards.
case_begin "F1 and Down end PAUSE and do nothing more"
keys_case
case_keys 'srem\r'
case_step "$F1"
case_step 'srem\r'
case_step "$DOWN"
dos_run
screen_at 2
expect_screen_row 0 " [1/2] c:/many/*.*"
expect_cursor_cell 0 0
expect_screen_lacks 'Shell command'
screen_at 4
expect_cursor_cell 0 0
expect_screen_lacks 'Search pattern'
case_end

# The PC-98's key assignments (INT DCh, CL = 0Ch) read before zo, by a
# program zo runs, and after Quit: the user's each time.
case_begin "the user's key assignments in a program zo runs and after Quit"
[ "$MACHINE" = pc98 ] || case_not_here "the key assignments (INT DCh) are the PC-98's"
keys_case
case_realdos '/A D:\BEFORE.BIN'
case_keys 'sD:\\REALDOS.COM /A D:\\DURING.BIN\r'
case_step 'x'
case_step 'qyes\r'
case_after 'D:\REALDOS.COM /A D:\AFTER.BIN'
dos_run
expect_status 0
if [ -z "$CASE_SKIP" ]; then
    for name in DURING.BIN AFTER.BIN; do
        cmp -s "$(d_file BEFORE.BIN)" "$(d_file $name)" || fail "$name differs from BEFORE.BIN"
    done
    # F1 as NEC's MS-DOS sets it: its label, then Esc S.
    first=$(head -c 8 "$(d_file BEFORE.BIN)" 2>/dev/null | od -An -tx1 | tr -d ' \n')
    [ "$first" = "fe20433120201b53" ] || fail "BEFORE.BIN does not begin with F1's label and Esc S: $first"
fi
case_end
