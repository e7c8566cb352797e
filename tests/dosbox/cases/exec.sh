# Programs started through the command interpreter: COMSPEC or COMMAND
# along PATH, the switch character and C, the line, the inherited
# environment, and the vectors of the shell put back while a program runs.

QUIT='qyes\r'

# term= names the command; t runs it alone.
exec_case() {
    case_env HOME 'C:\'
    case_file 'C:\_ZORC' "term=$1\r\n"
    case_recorder rec
    case_keys "t$QUIT"
}

while IFS='|' read -r comspec path expected; do
    case_begin "t with COMSPEC '$comspec' and PATH '$path'"
    exec_case rec
    if [ "$comspec" = "(unset)" ]; then case_unset COMSPEC; else case_env COMSPEC "$comspec"; fi
    [ -n "$path" ] && case_env PATH "$path"
    dos_run
    if [ "$expected" = runs ]; then expect_commands rec; else expect_commands; fi
    case_end
done <<'TABLE'
Z:\COMMAND.COM||runs
Z:\COMMAND||runs
(unset)|C:\BIN;C:\NONE;Z:\|runs
(unset)|C:\BIN|none
C:\NONE\COMMAND.COM||none
TABLE

# HOME loses its last separator in place; what follows it in the
# environment must survive that.
case_begin "HOME reaches a started program normalised, later variables kept"
exec_case showhome
case_env HOME 'C:\HOME\'
case_env AFTER kept
case_dir 'C:\HOME'
case_file 'C:\BIN\SHOWHOME.BAT' '@echo %HOME% %AFTER%>>D:\\HOME.TXT\r\n'
dos_run
expect_d_file HOME.TXT 'c:/home kept'
case_end

# 15 characters of prompt leave 112 for the line.
case_begin "a shell command of 112 characters reaches the interpreter whole"
exec_case rec
line="rec"
while [ ${#line} -lt 108 ]; do line="$line w$(( ${#line} % 10 ))xy"; done
line="${line}$(printf '%*s' $((112 - ${#line})) '' | tr ' ' z)"
case_keys "s$line\r $QUIT"
dos_run
[ ${#line} -eq 112 ] || fail "the test's line has ${#line} characters"
expect_commands "$line"
case_end

case_begin "an empty term starts the interpreter for the user"
exec_case ''
case_keys "techo started>D:\\\\STARTED.TXT\rexit\r$QUIT"
dos_run
expect_d_file STARTED.TXT started
case_end

# memfree /v prints the INT 23h and 24h vectors: INT 24h the same at the
# prompt and while zo runs a program. INT 23h is zo's, which hands a started
# program's breaks on to the shell's (cases/realdos.sh shows such a program
# ended by a Ctrl-C as at the prompt).
case_begin "a started program finds the critical-error vector of the shell"
exec_case 'memfree /v'
cp "$ZO_DOS_BUILD/memfree.com" "$CASE_DIR/c/BIN/MEMFREE.COM" 2>/dev/null ||
    fail "no memfree.com in $ZO_DOS_BUILD"
case_before 'C:\BIN\MEMFREE.COM /v >D:\PROMPT.TXT'
dos_run
prompt_vectors=$(tr -d '\r' <"$(d_file PROMPT.TXT)" 2>/dev/null | grep '^int 24')
zo_vectors=$(grep '^int 24' <<<"$OUTPUT")
[ "$(wc -l <<<"$prompt_vectors")" -eq 1 ] || fail "memfree at the prompt printed: $prompt_vectors"
[ "$prompt_vectors" = "$zo_vectors" ] ||
    fail "vectors at the prompt:"$'\n'"$prompt_vectors"$'\n'"under zo:"$'\n'"$zo_vectors"
case_end

# zo gives its entry table's memory to the program it runs. A program that
# stays resident there keeps zo from taking it again: zo ends at once, in
# the start directory, with one line and status 255.
case_begin "a program left resident above zo: zo ends in the start directory"
exec_case resident
cp "$ZO_DOS_BUILD/resident.com" "$CASE_DIR/c/BIN/RESIDENT.COM" 2>/dev/null ||
    fail "no resident.com in $ZO_DOS_BUILD"
case_dir 'C:\DATA'
case_keys "/data\rt$QUIT"
dos_run
expect_status 255
expect_output_has 'resident: staying'
expect_output_count 1 'zo: not enough memory'
[ "$(tail -n 1 <<<"$OUTPUT")" = 'zo: not enough memory' ] || fail "the last line is: $(tail -n 1 <<<"$OUTPUT")"
expect_cwd 'C:\'
case_end
