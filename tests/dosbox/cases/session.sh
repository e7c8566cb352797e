# A whole run of zo-ansi with keys from a redirected file: the screen it
# draws, where the user's shell is left, and that the end of the keys ends
# zo (DOS itself would hand back the last byte for ever).

session_case() {
    case_env HOME 'C:\'
    case_file 'C:\_ZORC' 'view=rec\r\n'
    case_dir 'C:\DATA\SUB'
    case_file 'C:\DATA\README.TXT' 'text\r\n'
}

while IFS='|' read -r args keys cwd what; do
    case_begin "$what"
    session_case
    case_args "$args"
    case_keys "$keys"
    dos_run
    expect_cwd "$cwd"
    case_end
done <<'TABLE'
|qyes\r|C:\|Quit with no argument returns to where zo started
c:/data|jj\rqyes\r|C:\DATA|Quit returns to the start directory named on the command line
c:/data|jj\reyes\r|C:\DATA\SUB|Enter and End leaves the shell in the listed directory
c:/data||C:\DATA|keys that run out end zo as Quit does
c:/data|jj\r|C:\DATA|keys that run out after a command end zo as Quit does
TABLE

case_begin "keys from NUL end zo as Quit does"
session_case
case_args c:/data
case_stdin NUL
dos_run
expect_cwd 'C:\DATA'
case_end

case_begin "the listing as the user sees it"
session_case
case_args c:/data
case_keys 'j'
dos_run
expect_screen_row 0 ""   # cleared as zo ends
screen_before_end
expect_screen_row 0 " c:/data/*.*"
expect_screen_has "readme.txt"
expect_screen_has "sub/"
case_end
