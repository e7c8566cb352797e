# A start directory on drive E, which the critical-error stand-in of
# tests/dosbox/realdos.S reports as not ready: zo's own handler answers
# before the first screen, so DOS asks nothing; zo starts in the directory
# that was current, with its message on the bottom row of each machine's
# console (above the PC-98's function-key row), and Quit leaves it there.

FATAL=' Fatal MSDOS error. No.[2]'

case_begin "a start directory on a drive not ready: zo starts where it was, its message on the bottom row"
case_env HOME 'C:\'
case_file 'C:\_ZORC' 'view=rec\r\n'
case_file 'C:\DATA\A.TXT' 'a\r\n'
case_before 'CD \DATA'
case_args 'e:\'
case_realdos '/EE38:3B4E43473D'
case_keys ''
dos_run
screen_at 0
expect_screen_row 0 ' c:/data/*.*'
expect_screen_row 1 '../          a.txt'
expect_screen_row 23 "$FATAL"
if [ "$MACHINE" = pc98 ]; then
    expect_screen_row 24 '      C1     CU     CA     S1     SU       VOID   NWL    INS    REP     ^Z'
else
    expect_screen_row 24 ''
fi
expect_cwd 'C:\DATA'
case_end

# DOSBox-X's PC-98 has no drive A: but lets it be selected, then gives no
# directory for it (47h and 3Bh fail). Find a: and a start directory a:
# leave zo in the folder it lists, as for a drive that does not exist.
if [ "$MACHINE" = pc98 ]; then
    for program in zo-pc98 zo-ansi; do
        for how in find start; do
            case_begin "$program, $how a: on a PC-98 without a drive A: stays on the folder listed"
            case_program "$program"
            case_env HOME 'C:\'
            case_file 'C:\_ZORC' 'view=rec\r\n'
            case_file 'C:\DATA\A.TXT' 'a\r\n'
            case_before 'CD \DATA'
            if [ "$how" = find ]; then
                case_keys '/a:\r'
            else
                case_args 'a:'
                case_keys ''
            fi
            dos_run
            screen_before_end
            expect_screen_row 0 ' c:/data/*.*'
            expect_screen_row 1 '../          a.txt'
            expect_screen_row 23 ''
            expect_cwd 'C:\DATA'
            case_end
        done
    done
fi
