# Swapping: while a program runs, zo keeps its PSP and a small stub; the
# rest waits in XMS, EMS or a file and comes back when the program ends.
# Each behaviour once per target: DOSBox has XMS and EMS (zo takes XMS),
# EMS alone without XMS, a file when it has neither.

QUIT='qyes\r'

# name|DOSBox settings|ZO_SWAP
TARGETS='XMS||
EMS|xms=false|
a file|xms=false ems=false|'

# C:\W holds a.txt and b.txt (the listing .., a.txt, b.txt); TEMP is
# C:\TMP; E: holds SUB. $1: DOSBox settings, $2: ZO_SWAP.
swap_case() {
    local setting
    for setting in $1; do case_dos_setting "${setting%=*}" "${setting#*=}"; done
    [ -n "$2" ] && case_env ZO_SWAP "$2"
    case_env HOME 'C:\HOME'
    case_file 'C:\HOME\_ZORC' 'view=rec\r\nterm=resident\r\n'
    case_recorder rec
    case_file 'C:\W\A.TXT' 'a\r\n'
    case_file 'C:\W\B.TXT' 'b\r\n'
    case_dir 'C:\TMP'
    case_env TEMP 'C:\TMP'
    case_drive e
    mkdir -p "$CASE_DIR/e/SUB"
    case_args 'c:\w'
    local tool
    for tool in memfree resident; do
        cp "$ZO_DOS_BUILD/$tool.com" "$CASE_DIR/c/BIN/${tool^^}.COM" 2>/dev/null ||
            fail "no $tool.com in $ZO_DOS_BUILD"
    done
}

# The figure of the Nth "filled N bytes" line of a file on D:.
filled() { tr -d '\r' 2>/dev/null <"$(d_file "$1")" | sed -n 's/^filled \([0-9]*\) bytes$/\1/p' | sed -n "$2p"; }

# The XMS kilobytes of memfree /x's line.
kilobytes() { sed -n 's/^xms \([0-9]*\) KB.*/\1/p' <<<"$1"; }

# No file left in the folder of swap files (C:\TMP, or the root of drive $1).
expect_no_swap_file() {
    local left
    left=$(find "$CASE_DIR/${1:-c/TMP}" -maxdepth 1 -type f -printf '%f ' 2>/dev/null)
    [ -z "$left" ] || fail "left in ${1:-C:\TMP}: $left"
}

# Execute (each) on both files: each command fills all the memory there is
# (EAT.BAT through memfree /m). The same batch from the prompt shows what a
# program gets without zo. Swapped out, zo holds a few KB (whole, 26 KB):
# the second entry still runs, so the records came back with their marks,
# and the listing comes back after the series.
while IFS='|' read -r target settings swap expected; do
    case_begin "$target: a series whose programs fill all free memory, then the listing"
    swap_case "$settings" "$swap"
    case_file 'C:\BIN\EAT.BAT' '@echo off\r\nC:\\BIN\\MEMFREE.COM /m >>D:\\EAT.TXT\r\necho %1>>D:\\RUNS.TXT\r\n'
    case_before 'Z:\COMMAND.COM /C C:\BIN\EAT.BAT prompt'
    case_keys "jmm\030eat\r$QUIT"
    dos_run
    expect_status 0
    expect_d_file RUNS.TXT prompt a.txt b.txt
    alone=$(filled EAT.TXT 1)
    for run in 2 3; do
        got=$(filled EAT.TXT $run)
        if [ -z "$alone" ] || [ -z "$got" ]; then
            fail "no figure in D:\\EAT.TXT: $(cat "$(d_file EAT.TXT)" 2>/dev/null)"
        elif [ "$expected" = swapped ] && [ $((alone - got)) -ge 8192 ]; then
            fail "run $((run - 1)): zo held $((alone - got)) bytes"
        elif [ "$expected" = whole ] && [ $((alone - got)) -lt 16384 ]; then
            fail "run $((run - 1)): zo held only $((alone - got)) bytes"
        fi
    done
    expect_cwd 'C:\W'
    expect_no_swap_file
    screen_before_end
    expect_screen_row 0 ' c:/w/*.*'
    expect_screen_row 1 '../          a.txt        b.txt'
    case_end
done <<TABLE
$(sed 's/$/|swapped/' <<<"$TARGETS")
ZO_SWAP=no||no|whole
ZO_SWAP=NO, in capitals||NO|whole
ZO_SWAP=ems with XMS there||ems|swapped
ZO_SWAP=xms without XMS|xms=false|xms|whole
ZO_SWAP=disk with XMS there||disk|swapped
TABLE

# What the target holds while the program runs, and after zo has ended:
# memfree /x (XMS and EMS free) before zo, in the program, after zo; the
# folder of swap files in the program.
while IFS='|' read -r target settings swap; do
    case_begin "$target: the swap is there while the program runs and given back after"
    swap_case "$settings" "$swap"
    case_file 'C:\BIN\SEE.BAT' '@echo off\r\nC:\\BIN\\MEMFREE.COM /x >D:\\DURING.TXT\r\ndir /b C:\\TMP >D:\\FILES.TXT\r\n'
    case_before 'C:\BIN\MEMFREE.COM /x >D:\BEFORE.TXT'
    case_after 'C:\BIN\MEMFREE.COM /x >D:\AFTER.TXT'
    case_keys "ssee\r x$QUIT"
    dos_run
    expect_status 0
    before=$(tr -d '\r' <"$(d_file BEFORE.TXT)" 2>/dev/null | grep '^xms')
    during=$(tr -d '\r' <"$(d_file DURING.TXT)" 2>/dev/null | grep '^xms')
    after=$(tr -d '\r' <"$(d_file AFTER.TXT)" 2>/dev/null | grep '^xms')
    [ -n "$before" ] && [ "$after" = "$before" ] || fail "XMS and EMS before zo: $before, after: $after"
    files=$(tr -d '\r' <"$(d_file FILES.TXT)" 2>/dev/null | grep -c '^[A-Z0-9]')
    case $target in
        XMS) [ "$(kilobytes "$during")" -lt "$(kilobytes "$before")" ] 2>/dev/null ||
                 fail "XMS before: $before, during: $during" ;;
        EMS) [ "$(kilobytes "$during")" -eq "$(kilobytes "$before")" ] && [ "${during#*KB, }" != "${before#*KB, }" ] ||
                 fail "EMS before: $before, during: $during" ;;
        *) [ "$during" = "$before" ] || fail "XMS or EMS taken: $before, during: $during" ;;
    esac
    if [ "$target" = "a file" ]; then
        [ "$files" -eq 1 ] || fail "C:\\TMP in the program: $(cat "$(d_file FILES.TXT)")"
    else
        [ "$files" -eq 0 ] || fail "C:\\TMP in the program: $(cat "$(d_file FILES.TXT)")"
    fi
    expect_no_swap_file
    case_end
done <<<"$TARGETS"

# A program that stays resident and uses EMS (memfree /p: a page of its
# own mapped at the page frame's first page, a text in it): zo swapped to
# EMS maps its own pages there only between a save and a restore of the
# page map, so the program zo runs and every program after zo find that
# page mapped as it was left.
while IFS='|' read -r settings swap what; do
    case_begin "EMS$what: a resident program's page stays mapped as it left it"
    swap_case "$settings" "$swap"
    case_file 'C:\BIN\SEE.BAT' '@echo off\r\nC:\\BIN\\MEMFREE.COM /q >D:\\DURING.TXT\r\n'
    case_before 'C:\BIN\MEMFREE.COM /p >D:\BEFORE.TXT'
    case_after 'C:\BIN\MEMFREE.COM /q >D:\AFTER.TXT'
    case_keys "ssee\r x$QUIT"
    dos_run
    expect_status 0
    for file in BEFORE DURING AFTER; do
        page=$(tr -d '\r' 2>/dev/null <"$(d_file $file.TXT)" | grep '^page ')
        expected='page kept'
        [ $file = BEFORE ] && expected='page mapped'
        [ "$page" = "$expected" ] || fail "$file zo: '$page', expected '$expected'"
    done
    case_end
done <<'TABLE'
xms=false||
|ems| (ZO_SWAP=ems)
TABLE

# A program that takes what zo swapped to: the file deleted or changed, the
# XMS blocks and EMS handles freed. zo cannot come back: the stub says so,
# puts back the directory of every drive zo changed (E: had E:\SUB since
# find) and the start directory, and BREAK as the user had it.
while IFS='|' read -r target settings swap taker; do
    case_begin "$target, taken by the program ($taker): zo ends with its directories put back"
    swap_case "$settings" "$swap"
    case_file 'C:\BIN\TAKE.BAT' "@echo off\r\n$taker\r\n"
    case_realdos /N
    case_keys "/e:\\\\sub\r/c:\rstake\r x$QUIT"
    case_after 'D:\REALDOS.COM /De >D:\EDIR.TXT'
    case_after 'D:\REALDOS.COM /S >D:\BREAK.TXT'
    dos_run
    expect_status 255
    expect_output_count 1 'zo: cannot read itself back'
    [ "$(tail -n 1 <<<"$OUTPUT")" = 'zo: cannot read itself back' ] || fail "the last line is: $(tail -n 1 <<<"$OUTPUT")"
    expect_cwd 'C:\W'
    expect_d_file EDIR.TXT 'E:\'
    expect_d_file BREAK.TXT 'BREAK is on'
    expect_no_swap_file
    case_end
done <<TABLE
XMS|||C:\\BIN\\MEMFREE.COM /k
EMS|xms=false||C:\\BIN\\MEMFREE.COM /k
a file|xms=false ems=false||del C:\\TMP\\*.*
a file|xms=false ems=false||C:\\BIN\\MEMFREE.COM /c
TABLE

# A program that stays resident in the memory zo gave up: zo cannot grow
# back and ends as without swapping, in the start directory.
while IFS='|' read -r target settings swap; do
    case_begin "$target: a program left resident above the stub: zo ends in the start directory"
    swap_case "$settings" "$swap"
    case_keys "t$QUIT"
    dos_run
    expect_status 255
    expect_output_has 'resident: staying'
    expect_output_count 1 'zo: not enough memory'
    [ "$(tail -n 1 <<<"$OUTPUT")" = 'zo: not enough memory' ] || fail "the last line is: $(tail -n 1 <<<"$OUTPUT")"
    expect_cwd 'C:\W'
    expect_no_swap_file
    case_end
done <<<"$TARGETS"

# The swap file on E:, which is not ready when zo reads it back (the
# stand-in raises the critical error on reads of a file opened there), for
# each set of answers DOS allows: Fail, else Ignore, else neither (the stub
# abandons the request). The stub takes the read as failed and ends zo;
# the file is still removed.
while IFS='|' read -r bits what; do
    case_begin "the swap file cannot be read back, $what allowed: zo ends with the message"
    swap_case 'xms=false ems=false' ''
    case_env TEMP 'E:\'
    case_realdos "/EE$bits:3F"
    case_keys "srem\r x$QUIT"
    dos_run
    expect_status 255
    expect_output_count 1 'zo: cannot read itself back'
    expect_output_count 0 'Fatal MSDOS error'
    expect_cwd 'C:\W'
    expect_no_swap_file e
    case_end
done <<'TABLE'
38|Fail
30|Ignore and Retry but not Fail
10|only Retry
TABLE

# The swap file on E:, which the stand-in lets zo make but not write: the
# stub gives it up (the file removed) and zo runs the program whole, as
# with nothing to swap to, and goes on.
case_begin "the swap file cannot be written: zo runs the program whole in memory and goes on"
swap_case 'xms=false ems=false' ''
case_env TEMP 'E:\'
case_realdos '/EE38:40'
case_keys "jv$QUIT"
dos_run
expect_status 0
expect_commands 'rec a.txt'
expect_output_count 0 'Fatal MSDOS error'
expect_cwd 'C:\W'
expect_no_swap_file e
case_end
