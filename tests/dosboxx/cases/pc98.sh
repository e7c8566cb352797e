# zo-pc98 on the emulated PC-98, cell by cell: the function-key row under
# the prompt row, 25 rows with that row switched off, paging over 150
# entries, the line editor, a program with PAUSE and the listing after it,
# and the status zo ends with. The listing, walk and completion cases of
# the DOSBox harness run here too.
[ "$MACHINE" = pc98 ] || return 0

# The function-key labels DOSBox-X shows on the last row.
FKEY_ROW='      C1     CU     CA     S1     SU       VOID   NWL    INS    REP     ^Z'

pc98_case() {
    case_env HOME 'C:\'
    case_file 'C:\_ZORC' 'view=rec\r\ncopy=rec\r\n'
    case_dated_file 'C:\DATA\README.TXT' 1234 '1994-03-05 14:07'
    case_dated_file 'C:\DATA\NOTES.TXT' 77 '1994-11-30 09:05'
    case_dir 'C:\DATA\SUB'
    case_args c:/data
}

DATA_ROW='../          notes.txt    readme.txt   sub/'

# The function keys switched off before zo starts (ESC [>1h).
fkey_row_off() {
    printf '\033[>1h' >"$CASE_DIR/d/FKEYOFF.TXT"
    case_before 'TYPE D:\FKEYOFF.TXT'
}

case_begin "the prompt row above the function-key row, the status line above it"
pc98_case
case_keys 'j'
case_step '/no'
dos_run
screen_at 1
expect_screen_row 0 " c:/data/*.*"
expect_screen_reverse 0 0 80
expect_screen_row 1 "$DATA_ROW"
expect_screen_row 2 ""
expect_cursor_cell 1 0
expect_screen_row 22 " notes.txt (77) 09:05 Nov.30,1994"
expect_screen_reverse 22 0 80
expect_screen_row 23 ""
expect_screen_row 24 "$FKEY_ROW"
expect_screen_cursor hidden
screen_at 2
expect_screen_row 23 "Find: no"
expect_screen_reverse 23 0 0
expect_screen_cursor 8 23
expect_screen_row 24 "$FKEY_ROW"
case_end

# Standard output redirected: the blocks would go to the file, so zo draws
# through the console functions, on the screen as ever, and the file gets
# nothing of it.
case_begin "standard output redirected to a file: the screen drawn as ever, the file empty"
pc98_case
case_args 'c:/data >D:\OUT.TXT'
case_keys 'j'
dos_run
screen_at 1
expect_screen_row 0 " c:/data/*.*"
expect_screen_reverse 0 0 80
expect_screen_row 1 "$DATA_ROW"
expect_cursor_cell 1 0
expect_screen_row 22 " notes.txt (77) 09:05 Nov.30,1994"
expect_screen_row 24 "$FKEY_ROW"
expect_d_file OUT.TXT
case_end

case_begin "with the function-key row off zo takes 25 rows"
pc98_case
fkey_row_off
case_keys 'j'
case_step '/no'
dos_run
screen_at 1
expect_screen_row 0 " c:/data/*.*"
expect_screen_row 1 "$DATA_ROW"
expect_cursor_cell 1 0 22
expect_screen_row 22 ""
expect_screen_row 23 " notes.txt (77) 09:05 Nov.30,1994"
expect_screen_reverse 23 0 80
expect_screen_row 24 ""
screen_at 2
expect_screen_row 24 "Find: no"
expect_screen_cursor 8 24
case_end

# 130 files and "..": 22 lines of 6 columns, one page when the
# function-key row is off (two of 21 lines when it is on).
case_begin "with the function-key row off 131 entries fit on one page of 22 lines"
case_env HOME 'C:\'
case_file 'C:\_ZORC' 'view=rec\r\n'
for n in $(seq 0 129); do case_file "C:\\MANY\\F$(printf %03d "$n")" ''; done
case_args 'c:/many'
fkey_row_off
case_keys 'k'
dos_run
screen_at 0
expect_screen_row 0 " c:/many/*.*"
expect_screen_row 1 "../          f021         f043         f065         f087         f109"
expect_screen_row 22 "f020         f042         f064         f086         f108"
expect_cursor_cell 0 0 22
screen_at 1
expect_cursor_cell 5 20 22
expect_screen_row_begins 23 " f129 (0) "
case_end

# 150 files and "..": 26 lines of 6 columns, so two pages of 21 lines; the
# second holds lines 21 to 25. Display position 26 x column + line; f000
# is at position 1.
paging_case() {
    case_env HOME 'C:\'
    case_file 'C:\_ZORC' 'view=rec\r\n'
    for n in $(seq 0 149); do case_file "C:\\MANY\\F$(printf %03d "$n")" ''; done
    case_args 'c:/many'
}

case_begin "paging over 150 entries: k from the first, Ctrl-D, down onto the next page"
paging_case
case_keys 'k'            # from the first entry to the last
case_step 'j'            # and back to the first
case_step '\004'         # the second page
case_step 'jjjjj'        # from its last line to the top of the next column
case_step '\025'         # the previous page: the first, here
dos_run
screen_at 0
expect_screen_row 0 " [1/2] c:/many/*.*"
expect_screen_reverse 0 0 80
expect_screen_row 1 "../          f025         f051         f077         f103         f129"
expect_screen_row 21 "f019         f045         f071         f097         f123         f149"
expect_cursor_cell 0 0
screen_at 1
expect_cursor_cell 5 20
expect_screen_row_begins 22 " f149 (0) "
screen_at 2
expect_cursor_cell 0 0
screen_at 3
expect_screen_row 0 " [2/2] c:/many/*.*"
expect_screen_row 1 "f020         f046         f072         f098         f124"
expect_screen_row 5 "f024         f050         f076         f102         f128"
expect_screen_row 6 ""
expect_cursor_cell 0 0
screen_at 4
expect_screen_row 0 " [1/2] c:/many/*.*"
expect_cursor_cell 1 0
expect_screen_row_begins 22 " f025 (0) "
screen_at 5
expect_screen_row 0 " [2/2] c:/many/*.*"
case_end

# The line editor on the Copy prompt, the cursor after each edit.
case_begin "the line editor: Ctrl-A, Ctrl-F, Ctrl-D, Ctrl-E, Ctrl-B, Ctrl-K, Backspace, Esc"
pc98_case
case_keys 'cabcdef\001\006\004'
case_step '\005XY'
case_step '\002\002\013'
case_step '\010\010'
case_step '\033'
dos_run
screen_at 1
expect_screen_row 23 "Copy to: acdef"
expect_screen_cursor 10 23
screen_at 2
expect_screen_row 23 "Copy to: acdefXY"
expect_screen_cursor 16 23
screen_at 3
expect_screen_row 23 "Copy to: acdef"
expect_screen_cursor 14 23
screen_at 4
expect_screen_row 23 "Copy to: acd"
expect_screen_cursor 12 23
screen_at 5
expect_screen_row 23 "Quit"
expect_screen_row 1 "$DATA_ROW"
expect_screen_cursor hidden
case_end

# A shell command, or a program opened with Enter, writes over the listing
# (which scrolls up), PAUSE waits on the prompt row, any key draws the
# listing again with the cursor where it was.
PAUSE_ROW='../          notes.txt    prog.com*    readme.txt   sub/'
while IFS='|' read -r keys output column what; do
    case_begin "$what, PAUSE, and the listing drawn again"
    pc98_case
    cp "$ZO_DOS_BUILD/memfree.com" "$CASE_DIR/c/DATA/PROG.COM" 2>/dev/null || fail "no memfree.com"
    case_keys "$keys"
    case_step 'x'
    dos_run
    screen_at 1
    expect_screen_has "$output"
    expect_screen_row 23 "PAUSE"
    expect_screen_row 24 "$FKEY_ROW"
    expect_screen_lacks "c:/data"
    screen_at 2
    expect_screen_row 0 " c:/data/*.*"
    expect_screen_row 1 "$PAUSE_ROW"
    expect_screen_row 2 ""
    expect_cursor_cell "$column" 0
    expect_screen_lacks "$output"
    expect_screen_lacks "PAUSE"
    expect_screen_row 24 "$FKEY_ROW"
    case_end
done <<'TABLE'
secho hello from dos\r|hello from dos|0|a shell command
ll\r|largest free block|2|Enter on a program
TABLE

# Quit and Enter and End: the status, the directory left, and the screen
# cleared.
while IFS='|' read -r keys cwd what; do
    case_begin "$what"
    pc98_case
    case_keys "$keys"
    dos_run
    expect_status 0
    expect_cwd "$cwd"
    expect_screen_lacks "readme.txt"
    case_end
done <<'TABLE'
llj\rqyes\r|C:\DATA|Quit from a subfolder: status 0, back in the start directory
llj\reyes\r|C:\DATA\SUB|Enter and End in a subfolder: status 0, left there
\033no\r\033yes\r|C:\DATA|Esc, no, then Esc and yes: Quit
TABLE

# The user's colour, ESC [ 7 ; 36 m (reverse cyan, attribute A5h), before
# zo: a program zo starts finds it (memfree /t), and every end leaves it,
# also after a program that left red: the ends after a program that stayed
# resident (zo's own without swapping, the stub's with it) and the stub's
# "cannot read itself back" (the program took the XMS block zo was swapped
# to). The console takes each ESC [ ... m from white on: only one sequence
# puts the attribute back whole.
while IFS='|' read -r keys swap status what; do
    case_begin "the user's colour in a program zo starts and after $what"
    pc98_case
    case_file 'C:\_ZORC' 'view=rec\r\nterm=res\r\n'
    case_dir 'C:\BIN'
    CASE_PATH_PREFIX="C:\\BIN;"
    for tool in memfree resident; do
        cp "$ZO_DOS_BUILD/$tool.com" "$CASE_DIR/c/BIN/${tool^^}.COM" 2>/dev/null || fail "no $tool.com"
    done
    case_file 'C:\BIN\RES.BAT' '@echo off\r\nTYPE D:\\RED.TXT\r\nC:\\BIN\\RESIDENT.COM\r\n'
    case_file 'C:\BIN\TAKE.BAT' '@echo off\r\nC:\\BIN\\MEMFREE.COM /k\r\nTYPE D:\\RED.TXT\r\n'
    [ -n "$swap" ] && case_env ZO_SWAP "$swap"
    printf '\033[7;36m' >"$CASE_DIR/d/COLOUR.TXT"
    printf '\033[31m' >"$CASE_DIR/d/RED.TXT"
    case_before 'TYPE D:\COLOUR.TXT'
    case_keys "sC:\\\\BIN\\\\MEMFREE.COM /t >D:\\\\ATTR.TXT\rx$keys"
    dos_run
    expect_status "$status"
    grep -q '^attribute A5' "$(d_file ATTR.TXT)" 2>/dev/null ||
        fail "the program found: $(grep attribute "$(d_file ATTR.TXT)" 2>/dev/null)"
    attribute=$(cat "$CASE_DIR/attribute-end.txt" 2>/dev/null)
    [ "$attribute" = A5 ] || fail "the console's attribute after zo is '$attribute', expected A5"
    case_end
done <<'TABLE'
qyes\r||0|Quit
t|no|255|a resident program, not swapped
t||255|a resident program, swapped out
stake\r||255|cannot read itself back
TABLE

# The function-key row in text VRAM while zo reads keys, and again after a
# program, is the user's as it stood before zo, cell for cell: also with F1
# given a text without a label (DIR and Enter, fkeys /u), which the console
# shows from the slot's first cell (DIR♪), where a label cannot begin.
while IFS='|' read -r keys what; do
    case_begin "the function-key row the same before and during zo: $what"
    pc98_case
    case_dir 'C:\BIN'
    cp "$ZO_DOS_BUILD/fkeys.com" "$CASE_DIR/c/BIN/FKEYS.COM" 2>/dev/null || fail "no fkeys.com"
    [ -n "$keys" ] && case_before "C:\\BIN\\FKEYS.COM $keys"
    case_before 'C:\BIN\FKEYS.COM /r >D:\ROW.TXT'
    case_keys 'j'
    case_step 'secho x\r'
    case_step 'x'
    dos_run
    before=$(tr -d '\r' 2>/dev/null <"$(d_file ROW.TXT)")
    [ -n "$before" ] || fail "no row before zo"
    for step in 1 3; do
        during=$(cat "$CASE_DIR/function-row-$step.txt" 2>/dev/null)
        [ "$during" = "$before" ] || fail "row 24 after step $step:"$'\n'"$during"$'\n'"before zo:"$'\n'"$before"
    done
    case_end
done <<'TABLE'
|NEC's labels
/u|F1 without a label
TABLE
