# What real DOS does and DOSBox does not, done by the resident stand-ins of
# realdos.S: Ctrl-C checks inside requests while BREAK is on, critical
# errors on a drive that is not ready, a lead-byte table. First each
# stand-in against an ordinary program under DOS's own handlers (it is
# ended, as DOS ends it), then zo under them.
#
# Keys come from a redirected file; the stand-in takes a 03h at its head as
# the Ctrl-C DOS finds waiting. Drive E: is a folder of its own, which the
# critical-error stand-in reports as not ready.

QUIT='qyes\r'
FATAL=' Fatal MSDOS error. No.[2]'

# ---- The stand-ins, with an ordinary program ----

case_begin "stand-in: the BREAK setting reported and set"
case_program realdos
case_args '/S /N /S /F /S'
dos_run
expect_output 'BREAK is off' 'BREAK is on' 'BREAK is off'
case_end

while IFS='|' read -r setting expected what; do
    case_begin "stand-in: a Ctrl-C waiting, BREAK $setting: $what"
    case_program realdos
    case_realdos /B
    case_realdos "$setting"
    case_keys '\003'
    case_args '/T C:\'
    dos_run
    IFS=';' read -ra lines <<<"$expected"
    expect_output "${lines[@]}"
    case_end
done <<'TABLE'
/N|^C|echoed, the program ended by DOS's handler
/F|came back|left alone
TABLE

# DOS's own INT 24h handler ends the program whatever the answers allowed.
for bits in 38 30 10; do
    case_begin "stand-in: drive E not ready (AH $bits), DOS's own handler ends the program"
    case_program realdos
    case_drive e
    case_realdos "/EE$bits:3B4E43"
    case_args '/T E:\'
    dos_run
    expect_output ''
    case_end
done

while IFS='|' read -r options path what; do
    case_begin "stand-in: $what is left alone"
    case_program realdos
    case_drive e
    case_realdos "$options"
    case_args "/T $path"
    dos_run
    expect_output 'came back'
    case_end
done <<'TABLE'
/EE38:3B4E43|C:\|another drive
/EE38:4E43|E:\|another request
TABLE

# ---- zo under them ----

# C:\W holds a.txt and b.txt (the listing .., a.txt, b.txt); E: holds SUB.
zo_case() {
    case_env HOME 'C:\HOME'
    case_file 'C:\HOME\_ZORC' 'view=rec\r\ncopy=rec\r\n'
    case_recorder rec
    case_file 'C:\W\A.TXT' 'a\r\n'
    case_file 'C:\W\B.TXT' 'b\r\n'
    case_drive e
    mkdir -p "$CASE_DIR/e/SUB"
    case_args 'c:\w'
}

# Ctrl-C between keys at the listing, in a prompt and after the redraw it
# ends in: DOS never finds one inside zo's requests (BREAK is off while zo
# works), so none is echoed and each reaches zo as a key.
case_begin "BREAK on: Ctrl-C typed at the listing neither ends zo nor shows"
zo_case
case_realdos /B
case_realdos /N
case_keys "j\003j\003\003p*.txt\r\003j\003$QUIT"
case_after 'D:\REALDOS.COM /S >D:\BREAK.TXT'
dos_run
expect_status 0
expect_output_count 0 '^C'
expect_cwd 'C:\W'
expect_d_file BREAK.TXT 'BREAK is on'
case_end

# A Ctrl-C waiting as View starts its program: DOS checks as the request
# begins, with the user's setting, and echoes it there, below the listing;
# zo's break handler, in force until the program runs, keeps zo going.
# (One before the first key would be the shell's: DOSBox's shell starts zo
# through INT 21h, and the check ends that request, as COMMAND.COM's would.)
case_begin "BREAK on: a Ctrl-C waiting as a program starts does not end zo"
zo_case
case_realdos /B
case_realdos /N
case_keys "jv\003$QUIT"
dos_run
expect_status 0
expect_commands 'rec a.txt'
expect_cwd 'C:\W'
screen_before_end
expect_screen_row 0 ' c:/w/*.*'
expect_screen_lacks '^C'
case_end

while IFS='|' read -r setting expected; do
    case_begin "a program zo starts runs with BREAK $expected, as the user set it"
    zo_case
    case_realdos "$setting"
    case_keys "sD:\\\\REALDOS.COM /S>>D:\\\\BREAK.TXT\r x$QUIT"
    case_after 'D:\REALDOS.COM /S >>D:\BREAK.TXT'
    dos_run
    expect_d_file BREAK.TXT "BREAK is $expected" "BREAK is $expected"
    case_end
done <<'TABLE'
/N|on
/F|off
TABLE

# Execute for each on both files: the command reads one key (x) and ends;
# the Ctrl-C after it waits for zo, which stops the series there.
case_begin "BREAK on: a Ctrl-C waiting after a command of a per-entry series stops it"
zo_case
case_file 'C:\BIN\RK.BAT' '@echo %1>>D:\\RUNS.TXT\r\nD:\\REALDOS.COM /R\r\n'
case_realdos /B
case_realdos /N
case_keys "jmm\030rk\rx\003$QUIT"
dos_run
expect_status 0
expect_d_file RUNS.TXT a.txt
expect_cwd 'C:\W'
screen_before_end
expect_screen_row 0 ' c:/w/*.*'
expect_screen_lacks '^C'
case_end

# With BREAK on DOS takes a Ctrl-C or Ctrl-Break to end the program, so no
# key is left; zo stops a series on what remains. A Ctrl-Break press
# leaves the BIOS's flag set (REALDOS /Z sets it as the PC's keyboard
# handler does); with BREAK off it may be a key the program took, and the
# series goes on. Swapped out (XMS) and whole in memory alike.
while IFS='|' read -r setting swap runs what; do
    case_begin "BREAK $what: a Ctrl-Break during a program of a per-entry series${swap:+ (ZO_SWAP=$swap)}"
    zo_case
    case_file 'C:\BIN\CB.BAT' '@echo %1>>D:\\RUNS.TXT\r\nD:\\REALDOS.COM /Z\r\n'
    case_realdos "$setting"
    [ -n "$swap" ] && case_env ZO_SWAP "$swap"
    case_keys "jmm\030cb\r$QUIT"
    dos_run
    expect_status 0
    IFS=';' read -ra lines <<<"$runs"
    expect_d_file RUNS.TXT "${lines[@]}"
    expect_cwd 'C:\W'
    case_end
done <<'TABLE'
/N||a.txt|on stops it after that program
/N|no|a.txt|on stops it after that program
/F||a.txt;b.txt|off does not stop it
TABLE

# The interpreter itself ended by a Ctrl-C (its end type, 4Dh AH = 01h):
# BREAKSH records its tail, reads k, and the Ctrl-C waiting after it ends
# it as it writes. The series stops there.
for swap in '' no; do
    case_begin "BREAK on: an interpreter a Ctrl-C ended stops a per-entry series${swap:+ (ZO_SWAP=$swap)}"
    zo_case
    cp "$ZO_DOS_BUILD/breaksh.com" "$CASE_DIR/d/BREAKSH.COM" 2>/dev/null || fail "no breaksh.com"
    case_env COMSPEC 'D:\BREAKSH.COM'
    [ -n "$swap" ] && case_env ZO_SWAP "$swap"
    case_realdos /B
    case_realdos /N
    case_keys "jmm\030x\rk\003$QUIT"
    dos_run
    expect_status 0
    expect_d_file RUNS.TXT ' /C x a.txt '
    expect_cwd 'C:\W'
    case_end
done

# Find to drive E, which is not ready, for each set of answers DOS allows:
# Fail, else Ignore, else neither (zo fails the request itself). zo stays
# in C:\W and goes on; after the change of drive the message stays below
# the listing drawn again; a path on E is not found.
while IFS='|' read -r bits what; do
    for find in 'e:|' 'e:\\sub|Not found'; do
        case_begin "drive E not ready, $what allowed: find ${find%|*}"
        zo_case
        case_realdos "/EE$bits:3B4E43"
        case_keys "/${find%|*}\r"
        dos_run
        expect_status 0
        expect_cwd 'C:\W'
        screen_before_end
        expect_screen_row 0 ' c:/w/*.*'
        expect_screen_row 1 '../          a.txt        b.txt'
        if [ -n "${find#*|}" ]; then
            expect_output_has "$FATAL"
            expect_screen_row 23 "${find#*|}"
        else
            expect_screen_row 23 "$FATAL"
        fi
        case_end
    done
    case_begin "drive E not ready, $what allowed: zo goes on after it"
    zo_case
    case_realdos "/EE$bits:3B4E43"
    case_keys "/e:\rjv$QUIT"
    dos_run
    expect_status 0
    expect_commands 'rec a.txt'
    expect_cwd 'C:\W'
    case_end
    # The listing's read meets it at a folder's second name, a find next:
    # the name read before it is listed, the message below.
    case_begin "drive E not ready at a folder's second name, $what allowed"
    zo_case
    for name in A B C; do printf 'x\r\n' >"$CASE_DIR/e/$name.DAT"; done
    case_realdos "/EE$bits:4F"
    case_keys 'pe:*.dat\r'
    dos_run
    expect_status 0
    expect_cwd 'C:\W'
    screen_before_end
    expect_screen_row 0 ' c:/w/e:*.dat'
    expect_screen_row 1 '../          a.dat'
    expect_screen_row 23 "$FATAL"
    case_end
done <<'TABLE'
38|Fail
30|Ignore and Retry but not Fail
10|only Retry
TABLE

# A pattern on drive E: the listing's own read fails; its message stands
# below the listing drawn after it.
case_begin "drive E not ready: a pattern on it, the message below the listing"
zo_case
case_realdos '/EE38:3B4E43'
case_keys 'pe:*.* *.txt\r'
dos_run
screen_before_end
expect_screen_row 0 ' c:/w/e:*.* *.txt'
expect_screen_row 1 '../          a.txt        b.txt'
expect_screen_row 23 "$FATAL"
case_end

# ---- Roots and drives ----

for root in 'c:\\' '\\' 'c:/' '/'; do
    case_begin "find $root goes to the root"
    zo_case
    case_keys "/$root\r"
    dos_run
    screen_before_end
    expect_screen_row 0 ' c:/*.*'
    case_end
done

# Copy with both files marked: a root is a directory, no question; only a
# letter before the colon names a drive.
while IFS='|' read -r destination asked what; do
    case_begin "copy of marked entries to $destination: $what"
    zo_case
    case_keys "jmmc${destination//\\/\\\\}\rno\r"
    dos_run
    screen_before_end
    if [ "$asked" = yes ]; then
        expect_commands
        expect_screen_row 23 'Not directory! OK?!: (yes or no) no'
    else
        expect_commands "rec a.txt $destination" "rec b.txt $destination"
    fi
    case_end
done <<'TABLE'
c:\|no|a root
\|no|the current drive's root
1:|yes|no drive
*:|yes|no drive
?:|yes|no drive
TABLE

# Find to E:\SUB, back to C:, then Quit: every drive's directory as it was.
# Enter and End keeps them.
while IFS='|' read -r end cwd edir what; do
    case_begin "$what"
    zo_case
    case_realdos ''
    case_keys "/e:\\\\sub\r/c:\r$end"
    case_after 'D:\REALDOS.COM /De >D:\EDIR.TXT'
    dos_run
    expect_cwd "$cwd"
    expect_d_file EDIR.TXT "$edir"
    case_end
done <<'TABLE'
qyes\r|C:\W|E:\|Quit puts back the directory of every drive zo changed
eyes\r|C:\W|E:\SUB|Enter and End keeps the other drives' directories
TABLE

# No _zorc anywhere: the start directory given is left again, on its drive
# and on the one current before.
for start in 'c:\w' 'e:\sub'; do
    case_begin "zo $start without _zorc leaves the shell where it was"
    case_drive e
    mkdir -p "$CASE_DIR/e/SUB"
    case_dir 'C:\W'
    case_env HOME 'C:\W'
    case_realdos ''
    case_args "$start"
    case_after 'D:\REALDOS.COM /De >D:\EDIR.TXT'
    dos_run
    expect_output "zo: Not found \`_zorc'"
    expect_status 255
    expect_cwd 'C:\'
    expect_d_file EDIR.TXT 'E:\'
    case_end
done

# ---- Double-byte names and the environment ----

# HOME with 90h, an accented capital in code page 437 and a lead byte in
# Shift JIS. DOSBox's table is empty, so zo-ansi takes it
# for one character; with a Shift JIS table the backslash after it is its
# trail byte and stays.
while IFS='|' read -r options expected what; do
    case_begin "HOME normalised with $what"
    case_file 'C:\_ZORC' 'view=rec\r\n'
    case_file 'C:\BIN\SHOWHOME.BAT' '@echo %HOME%>>D:\\HOME.TXT\r\n'
    case_recorder rec
    [ -n "$options" ] && case_realdos "$options"
    case_env HOME 'C:\CAF'$'\x90''\X'
    case_keys "sshowhome\r x$QUIT"
    dos_run
    expect_d_file HOME.TXT "$(printf "$expected")"
    case_end
done <<'TABLE'
|c:/caf\x90/x|DOSBox's empty lead-byte table
/J|c:/caf\x90\\x|a Shift JIS lead-byte table
TABLE

# HOME loses its last separator in place: zo's environment still ends with
# the word count and its own path right after the strings' final zero.
case_begin "zo's environment well formed after HOME is shortened"
case_env HOME 'C:\HOME\'
case_env AFTER kept
case_file 'C:\HOME\_ZORC' 'view=rec\r\n'
case_recorder rec
case_realdos ''
case_keys "sD:\\\\REALDOS.COM /P>>D:\\\\ENV.TXT\r x$QUIT"
dos_run
grep -qx 'env 0001 D:\\ZO-ANSI.COM' <(tr -d '\r' <"$(d_file ENV.TXT)") ||
    fail "zo's environment as its programs find it:"$'\n'"$(cat -A "$(d_file ENV.TXT)")"
case_end
