# The command keys end to end: the lines zo hands to the real command
# interpreter (recorded by batch files), and what is left on the disk.
#
# The listing of C:\DATA, in display order: .., a.txt, b.txt, c.txt,
# prog.com, sub/. Keys come from a redirected file, which DOS reports as a
# key always waiting: a per-entry series reads one byte after each command.

QUIT='qyes\r'

commands_case() {
    case_env HOME 'C:\'
    case_args c:/data
    case_file 'C:\_ZORC' 'view=rec\r\ncopy=rec\r\nmove=rec\r\nremove=rec\r\next=\r\ntxt rec\r\n'
    case_recorder rec
    case_file 'C:\DATA\A.TXT' 'a\r\n'
    case_file 'C:\DATA\B.TXT' 'b\r\n'
    case_file 'C:\DATA\C.TXT' 'c\r\n'
    case_dir 'C:\DATA'
    cp "$ZO_DOS_BUILD/memfree.com" "$CASE_DIR/c/DATA/PROG.COM" 2>/dev/null || fail "no memfree.com"
    case_dir 'C:\DATA\SUB'
}

while IFS='|' read -r keys lines what; do
    case_begin "$what"
    commands_case
    case_keys "$keys$QUIT"
    dos_run
    IFS=';' read -ra expected <<<"$lines"
    expect_commands "${expected[@]}"
    case_end
done <<'TABLE'
jv|rec a.txt|View runs the viewer on the cursor entry
j\r|rec a.txt|Enter on a .txt file runs its association
j  cc:/data/sub\r--|rec a.txt c:/data/sub;rec b.txt c:/data/sub|Copy runs once per marked entry
j  rc:/data/sub\r|rec a.txt b.txt c:/data/sub|Rename puts the marked names on one line
j   \030rec\r\003|rec a.txt|Ctrl-C waiting after a per-entry command ends the series
jdyes\r|rec a.txt|Delete runs on yes
jdno\r||Delete runs nothing on no
srec one two\rk|rec one two|a shell command runs as typed
TABLE

# Enter names one file: the marks take no part, with a row or without.
case_begin "Enter with marks on a file without association views that file alone"
commands_case
case_file 'C:\_ZORC' 'view=rec\r\n'
case_keys "j  \r$QUIT"
dos_run
expect_commands "rec c.txt"
case_end

case_begin "Enter with marks on a file with an association opens that file alone"
commands_case
case_keys "j  \rk$QUIT"
dos_run
expect_commands "rec c.txt"
case_end

case_begin "Enter on a program runs it, then PAUSE waits for a key"
commands_case
case_keys "jjjj\rk$QUIT"
dos_run
expect_output_has $'largest free block'
expect_output_has $'PAUSE\033'
expect_commands
case_end

case_begin "the listing read again shows what a command did"
commands_case
case_file 'C:\_ZORC' 'remove=del\r\n'
case_keys "jdyes\r$QUIT"
screen_before_end
dos_run
expect_missing 'C:\DATA\A.TXT'
expect_exists 'C:\DATA\B.TXT'
expect_screen_has "b.txt"
expect_screen_lacks "a.txt"
case_end

# The longest line the interpreter takes is 122 characters (a command tail
# of 126); Copy of a.txt to a long destination makes "rec a.txt DEST".
for length in 122 123; do
    case_begin "a command line of $length characters $([ $length -eq 122 ] && echo runs whole || echo is not run)"
    commands_case
    destination="c:/$(printf '%*s' $((length - 13)) '' | tr ' ' d)"
    case_keys "jc$destination\r-$QUIT"
    dos_run
    if [ $length -eq 122 ]; then
        expect_commands "rec a.txt $destination"
    else
        expect_commands
    fi
    case_end
done
