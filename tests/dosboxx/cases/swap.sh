# Swapping on the emulated PC and PC-98 (zo-ansi, zo-pc98): a shell command
# whose program fills all the memory there is (memfree /m) gets nearly what
# it gets from the prompt, with zo in XMS, in EMS or in a file; the listing
# comes back after PAUSE, and no swap file is left.

while IFS='|' read -r swap what; do
    case_begin "swapped to $what: a program fills the memory zo gave up, the listing comes back"
    case_env HOME 'C:\'
    case_env ZO_SWAP "$swap"
    case_env TEMP 'C:\TMP'
    case_dir 'C:\TMP'
    case_file 'C:\_ZORC' 'view=rec\r\n'
    case_file 'C:\DATA\A.TXT' 'a\r\n'
    case_dir 'C:\BIN'
    cp "$ZO_DOS_BUILD/memfree.com" "$CASE_DIR/c/BIN/MEMFREE.COM" 2>/dev/null || fail "no memfree.com"
    case_args c:/data
    case_before 'Z:\COMMAND.COM /C C:\BIN\MEMFREE.COM /m >D:\PROMPT.TXT'
    case_keys 'sC:\\BIN\\MEMFREE.COM /m>D:\\ZO.TXT\r'
    case_step 'x'
    dos_run
    alone=$(tr -d '\r' 2>/dev/null <"$(d_file PROMPT.TXT)" | sed -n 's/^filled \([0-9]*\) bytes$/\1/p')
    got=$(tr -d '\r' 2>/dev/null <"$(d_file ZO.TXT)" | sed -n 's/^filled \([0-9]*\) bytes$/\1/p')
    if [ -z "$alone" ] || [ -z "$got" ]; then
        fail "no figures: '$alone' from the prompt, '$got' under zo"
    elif [ $((alone - got)) -ge 8192 ]; then
        fail "zo held $((alone - got)) bytes"
    fi
    screen_at 2
    expect_screen_row 0 ' c:/data/*.*'
    expect_screen_row 1 '../          a.txt'
    left=$(find "$CASE_DIR/c/TMP" -maxdepth 1 -type f -printf '%f ' 2>/dev/null)
    [ -z "$left" ] || fail "left in C:\\TMP: $left"
    expect_status 0
    case_end
done <<'TABLE'
xms|XMS
ems|EMS
disk|a file
TABLE

# The swap file, with TEMP and TMP unset, in the start directory: hidden
# and system while the program runs, so that neither DIR nor a search for
# plain files meets it (zo sets the attributes itself where 5Ah does not
# take them, as in DOSBox-X). The start directory is a floppy image, whose
# directory entries keep attributes; DOSBox-X's search returns hidden
# entries to any search, so the stand-in (REALDOS /H) searches as DOS does.
case_begin "a swap file in the start directory is hidden and system while the program runs"
case_env HOME 'C:\'
case_env ZO_SWAP disk
case_unset TEMP
case_unset TMP
case_file 'C:\_ZORC' 'view=rec\r\n'
case_file 'C:\BIN\SEE.BAT' '@echo off\r\ndir /b E:\\ >D:\\DIR.TXT\r\nC:\\BIN\\MEMFREE.COM /f E:\\*.* >D:\\DURING.TXT\r\n'
cp "$ZO_DOS_BUILD/memfree.com" "$CASE_DIR/c/BIN/MEMFREE.COM" 2>/dev/null || fail "no memfree.com"
"$REPO_DIR/tests/tools/fatimage.py" "$CASE_DIR/d/SWAP.IMG" A.TXT || fail "no floppy image"
case_before 'IMGMOUNT E D:\SWAP.IMG -t floppy >NUL'
case_realdos /H
case_args 'e:\'
case_after 'C:\BIN\MEMFREE.COM /f E:\*.* >D:\AFTER.TXT'
case_keys 'sC:\\BIN\\SEE.BAT\r'
case_step 'x'
dos_run
expect_status 0
expect_d_file DIR.TXT A.TXT
during=$(tr -d '\r' 2>/dev/null <"$(d_file DURING.TXT)")
plain=$(grep '^plain ' <<<"$during")
[ "$plain" = 'plain A.TXT 32' ] || fail "found with attribute 0: $plain"
swap=$(grep '^hidden ' <<<"$during" | grep -v ' A.TXT ')
read -r _ name attribute <<<"$swap"
if [ "$(grep -c . <<<"$swap")" -ne 1 ] || [ -z "$attribute" ] || [ $((attribute & 6)) -ne 6 ]; then
    fail "found with hidden and system: $during"
fi
after=$(tr -d '\r' 2>/dev/null <"$(d_file AFTER.TXT)" | grep -E '^(plain|hidden) ')
[ "$after" = $'plain A.TXT 32\nhidden A.TXT 32' ] || fail "left after zo: $after"
case_end
