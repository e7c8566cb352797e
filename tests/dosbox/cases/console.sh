# The console device's mode, as real DOS keeps it and DOSBox does not (the
# stand-in realdos /M): zo writes in binary mode, so that DOS takes no
# Ctrl-S or Ctrl-P typed during a redraw, and leaves the mode as it found
# it for the programs it starts and at the end.

QUIT='qyes\r'

# ---- The stand-in, with an ordinary program ----

while IFS='|' read -r options keys expected what; do
    case_begin "stand-in: the console's mode, $what"
    case_program realdos
    case_realdos /M
    case_keys "$keys"
    case_args "$options"
    dos_run
    IFS=';' read -ra lines <<<"$expected"
    expect_output "${lines[@]}"
    case_end
done <<'TABLE'
/I /I|\023x\020y|console cooked, 01 taken;console cooked, 02 taken|cooked writes take Ctrl-S with the key after it, and Ctrl-P
/X /I /I|\023x\020y|console binary, 00 taken;console binary, 00 taken|binary writes take nothing
TABLE

# ---- zo under it ----

# C:\W lists .., then a.txt to f.txt: two lines in each column.
console_case() {
    case_env HOME 'C:\HOME'
    case_file 'C:\HOME\_ZORC' 'view=rec\r\n'
    case_recorder rec
    local name
    for name in A B C D E F; do
        case_file "C:\\W\\$name.TXT" 'x\r\n'
    done
    case_args 'c:\w'
    case_realdos /M
}

# Four moves down and Ctrl-P, zo's Up, with a Ctrl-S before a move: all
# reach zo, so the cursor ends on the fifth entry (column 2, line 0); DOS
# taking them would leave it on the fourth.
case_begin "Ctrl-S and Ctrl-P typed during a redraw reach zo, not DOS"
console_case
case_keys "jjj\023j\020j\014$QUIT"
case_after 'D:\REALDOS.COM /I >D:\MODE.TXT'
dos_run
expect_status 0
expect_d_file MODE.TXT 'console cooked, 00 taken'
screen_before_end
expect_cursor_cell 2 0
case_end

# The user's mode, cooked or binary, inside a program zo starts and after
# Quit.
while IFS='|' read -r before mode; do
    case_begin "a program zo starts and the shell after it find the console $mode"
    console_case
    [ -n "$before" ] && case_realdos "$before"
    case_keys "sD:\\\\REALDOS.COM /I>>D:\\\\MODE.TXT\r x$QUIT"
    case_after 'D:\REALDOS.COM /I >>D:\MODE.TXT'
    dos_run
    expect_status 0
    expect_d_file MODE.TXT "console $mode, 00 taken" "console $mode, 00 taken"
    case_end
done <<'TABLE'
|cooked
/X|binary
TABLE
