# A critical error under the resident stand-in of tests/dosbox/realdos.S,
# on each machine's console: find to drive E, which the stand-in reports as
# not ready (E: need not exist: it answers for it, the request for its
# current directory included, which zo makes first); zo goes back and its
# message stands on the bottom row below the listing drawn again, above the
# PC-98's function-key row.

FATAL=' Fatal MSDOS error. No.[2]'

case_begin "drive E not ready: after find e: the message stays on the bottom row"
case_env HOME 'C:\'
case_file 'C:\_ZORC' 'view=rec\r\n'
case_file 'C:\DATA\A.TXT' 'a\r\n'
case_args c:/data
case_realdos '/EE38:3B4E4347'
case_keys '/e:\r'
dos_run
screen_at 1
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
