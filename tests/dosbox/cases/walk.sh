# A walk through a small tree with keys from a file: into a subfolder and
# back, marks, find, and where the shell is left afterwards. Each step is a
# run of its own with the keys so far; when they end, zo ends as Quit does,
# and the screen is taken as it stood before that final clear.

# C:\WALK in display order, column-major on 2 lines:
#   0 ..   1 alpha.txt   2 main.txt   3 make.bat   4 notes.txt   5 sub/
#   6 tools/   7 zeta.txt
# and C:\WALK\SUB holds deeper/ and inner.txt.
walk_case() {
    case_env HOME 'C:\HOME'
    case_file 'C:\HOME\_ZORC' 'view=rec\r\n'
    case_dated_file 'C:\WALK\ALPHA.TXT' 11 '1994-01-10 10:10'
    case_dated_file 'C:\WALK\MAIN.TXT' 222 '1994-02-20 20:20'
    case_dated_file 'C:\WALK\MAKE.BAT' 33 '1994-03-03 03:03'
    case_dated_file 'C:\WALK\NOTES.TXT' 4 '1994-04-04 04:04'
    case_dated_file 'C:\WALK\ZETA.TXT' 5 '1994-05-05 05:05'
    case_dated_file 'C:\WALK\SUB\INNER.TXT' 6 '1994-06-06 06:06'
    case_dir 'C:\WALK\SUB\DEEPER'
    case_dir 'C:\WALK\TOOLS'
    case_args 'c:/walk'
}

WALK_ROW1='../          main.txt     notes.txt    tools/'
WALK_ROW2='alpha.txt    make.bat     sub/         zeta.txt'

walk_step() {
    case_begin "$1"
    walk_case
    case_keys "$2"
    dos_run
    screen_before_end
}

walk_step "Enter on a folder lists it with the cursor on its .." 'llj\r'
expect_screen_row 0 " c:/walk/sub/*.*"
expect_screen_row 1 "../          deeper/      inner.txt"
expect_screen_row 2 ""
expect_cursor_cell 0 0
case_end

walk_step "Enter on .. goes back with the cursor on the folder just left" 'LLJ\r\r'
expect_screen_row 0 " c:/walk/*.*"
expect_screen_row 1 "$WALK_ROW1"
expect_screen_row 2 "$WALK_ROW2"
expect_cursor_cell 2 1
expect_screen_row_begins 22 " sub ("
case_end

walk_step "two levels down and up again: each time on the folder just left" 'llj\rl\r\rh\r'
expect_screen_row 0 " c:/walk/*.*"
expect_cursor_cell 2 1
case_end

# m on .. moves on without marking it, m marks alpha.txt, the blank marks
# main.txt, k goes back onto it, the blank unmarks it again and u leaves
# make.bat unmarked: each cell shows its mark once the cursor has left it.
walk_step "a mark shows in the cell the cursor has left" 'mm'
expect_screen_row 1 "$WALK_ROW1"
expect_screen_row 2 'alpha.txt#   make.bat     sub/         zeta.txt'
expect_cursor_cell 1 0
case_end

walk_step "marking keys leave .. alone, the blank toggles, u clears" 'mm k u'
expect_screen_row 1 "$WALK_ROW1"
expect_screen_row 2 'alpha.txt#   make.bat     sub/         zeta.txt'
expect_cursor_cell 2 0
expect_screen_row 22 " notes.txt (4) 04:04 Apr.4,1994"
case_end

walk_step "marks are gone after a walk into a folder and back" 'mmml\r\r'
expect_screen_row 1 "$WALK_ROW1"
expect_screen_row 2 "$WALK_ROW2"
expect_cursor_cell 2 1
case_end

# Find: the name that shares the longest beginning (the first of equals),
# a folder entered, a drive changed to; "Not found" for names in capitals.
# A match leaves the accepted line on the prompt row.
while IFS='|' read -r keys header column line bottom what; do
    walk_step "find $what" "$keys"
    expect_screen_row 0 "$header"
    expect_cursor_cell "$column" "$line"
    expect_screen_row 23 "$bottom"
    case_end
done <<'TABLE'
/ma\r| c:/walk/*.*|1|0|Find: ma|ma: the first of main.txt and make.bat
/mak\r| c:/walk/*.*|1|1|Find: mak|mak: make.bat, the longer match
/ZETA\r| c:/walk/*.*|0|0|Not found|ZETA in capitals: Not found, the cursor stays
/sub\r| c:/walk/sub/*.*|0|0||sub: the folder is entered
/sub/deeper\r| c:/walk/sub/deeper/*.*|0|0||sub/deeper: a path is entered
/d:\r| d:/*.*|0|0||d:: the drive is changed
/~\r| c:/home/*.*|0|0||~: the home directory
TABLE

walk_step "find after a move: the cursor goes from the cell it was on" 'jjjj/ma\r'
expect_screen_row 1 "$WALK_ROW1"
expect_screen_row 2 "$WALK_ROW2"
expect_cursor_cell 1 0
expect_screen_row 22 " main.txt (222) 20:20 Feb.20,1994"
case_end

# Quit goes back to the start directory, drive included; Enter and End
# stays where find went.
while IFS='|' read -r keys cwd what; do
    case_begin "$what"
    walk_case
    case_keys "$keys"
    dos_run
    expect_cwd "$cwd"
    case_end
done <<'TABLE'
/sub/deeper\reyes\r|C:\WALK\SUB\DEEPER|Enter and End after find entered a path stays there
/sub/deeper\rqyes\r|C:\WALK|Quit after find entered a path returns to the start
/d:\reyes\r|D:\|Enter and End after find changed the drive stays on it
/d:\r\033yes\r|C:\WALK|Esc and yes after find changed the drive returns to the start drive
llj\r\rmm k u/ma\rqyes\r|C:\WALK|Quit after the whole walk returns to the start
TABLE
