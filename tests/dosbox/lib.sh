# The DOSBox harness: runs DOS programs headless, one fresh machine per run.
#
# A case file (cases/*.sh) is sourced by run-all and calls, for each check:
#
#   case_begin "name"                 a fresh C: folder and harness drive D:
#   case_env NAME VALUE               SET NAME=VALUE before the program runs
#   case_unset NAME                   SET NAME= (DOSBox sets COMSPEC and PATH)
#   case_args WORD...                 the program's arguments
#   case_keys 'BYTES'                 standard input, printf %b escapes (\r, \033)
#   case_stdin DOSNAME                standard input from elsewhere (NUL)
#   case_program NAME                 zo-ansi (default), zo-pc98, zo-fmr, crit24...
#   case_command DOSPATH              run DOSPATH (put there by the case) in
#                                     place of the program staged on D:
#   case_file DOSPATH 'TEXT'          a file on C: (printf %b escapes), folders made
#   case_dir DOSPATH                  a folder on C:
#   case_recorder NAME                C:\BIN\NAME.BAT, which logs its name and
#                                     arguments (the words of its command line);
#                                     C:\BIN is put in front of PATH
#   case_drive LETTER                 one more drive, a fresh folder: $CASE_DIR/letter
#   case_image_file DOSPATH 'TEXT'    a file (printf %b escapes) on a FAT floppy
#                                     image (tests/tools/fatimage.py) that
#                                     DOSBox mounts (imgmount) as the path's
#                                     drive, A:\DATA\X.TXT (names in capitals,
#                                     taken byte for byte); its folders hold
#                                     their entries in the order the case named
#                                     them (directory order, the order of
#                                     creation on a real DOS disk, which find
#                                     first/next gives back), folders made at
#                                     their first file
#   case_image_files 'A:\DIR' NAME... empty files NAME... in that folder of the
#                                     image, in that order
#   shuffled SEED                     the lines of standard input in an order
#                                     shuffled by SEED (the same on every run)
#   case_realdos 'OPTIONS'            D:\REALDOS.COM OPTIONS run at the prompt
#                                     before the program (the resident
#                                     stand-ins and tools of realdos.S)
#   case_dos_setting NAME VALUE       a setting of DOSBox's [dos] section: xms,
#                                     ems or umb (true by default), e.g. false
#   case_cycles N                     the CPU at fixed N cycles (default max)
#   case_before 'DOS LINE'            a line run at the prompt before the program
#   case_after 'DOS LINE'             a line run at the prompt after it
#   dos_run                           runs it; then:
#   expect_status N
#   expect_output 'LINE' ...          standard output is exactly these lines
#   expect_output_line N 'LINE'       line N (from 1) of standard output
#   expect_output_has 'TEXT'          standard output holds TEXT somewhere
#   expect_output_count N 'TEXT'      ... exactly N times
#   expect_commands 'LINE' ...        the recorders logged exactly these lines
#   expect_d_file NAME 'LINE' ...     D:\NAME holds exactly these lines
#   expect_cwd 'C:\DIR'               the drive and directory the shell is left in
#   expect_exists DOSPATH / expect_missing DOSPATH   on C: after the run
#   expect_screen_row N 'TEXT'        row N (from 0) of the screen that standard
#                                     output leaves (rendered by vt_render),
#                                     without its trailing blanks; skipped with
#                                     a message when vt_render is absent
#   expect_screen_has 'TEXT'          the screen shows TEXT somewhere
#   expect_screen_lacks 'TEXT'        ... nowhere
#   screen_before_end [N]             screen checks see the screen as it was
#                                     before zo's final clear (before the
#                                     last N clears: 2 when a prompt that
#                                     showed completion is open as the keys
#                                     end, as its cancel draws it all again)
#   expect_screen_row_begins N 'TEXT' row N begins with TEXT
#   expect_screen_reverse N FROM TO   on row N exactly the cells FROM to
#                                     TO - 1 are in reverse video
#   expect_cursor_cell COL LINE [PAGE_LINES]   the listing's only reverse
#                                     cell is the 13 cells of listing
#                                     column COL, line LINE (21 lines)
#   expect_screen_cursor COL ROW      where the terminal's cursor stands
#   expect_screen_cells N 'CELL'...   row N is cut into cells of 13 columns
#                                     and holds exactly these, in any order
#                                     (names in the system's search order)
#   case_dated_file DOSPATH SIZE 'DATE'   a file of SIZE bytes written at
#                                     DATE (touch -d; DOSBox gives DOS the
#                                     host's local time)
#   case_end                          counts the case as passed, failed, or
#                                     skipped (SKIP and why: its screen checks
#                                     could not run, nothing else failed)
#
# After dos_run: $CASE_DIR/c is C:, $CASE_DIR/d is D:, $OUTPUT the standard
# output (CR LF turned into LF), $STATUS the exit status.

HARNESS_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
REPO_DIR=$(cd "$HARNESS_DIR/../.." && pwd)
ZO_DOS_BUILD=${ZO_DOS_BUILD:-$REPO_DIR/build/dos}
DOSBOX_TIMEOUT=${DOSBOX_TIMEOUT:-60}

cases_passed=0
cases_failed=0
cases_skipped=0

find_vt_render() {
    local candidate
    for candidate in "${VT_RENDER:-}" "$REPO_DIR"/build/test/tests/vt_render \
                     "$REPO_DIR"/build/*/tests/vt_render; do
        if [ -n "$candidate" ] && [ -x "$candidate" ]; then
            echo "$candidate"
            return 0
        fi
    done
    return 1
}

case_begin() {
    CASE_NAME=$1
    CASE_DIR=$(mktemp -d "${TMPDIR:-/tmp}/zo-dosbox.XXXXXX")
    mkdir -p "$CASE_DIR/c" "$CASE_DIR/d"
    CASE_ENV=()
    CASE_ARGS=""
    CASE_KEYS=""
    CASE_STDIN='D:\KEYS.TXT'
    CASE_PROGRAM=zo-ansi
    CASE_COMMAND=""
    CASE_BEFORE=()
    CASE_AFTER=()
    CASE_MOUNTS=()
    CASE_IMAGES=""
    CASE_REALDOS=""
    CASE_PATH_PREFIX=""
    CASE_PROBLEMS=()
    CASE_DOS_XMS=true
    CASE_DOS_EMS=true
    CASE_DOS_UMB=true
    CASE_CYCLES=max
    SCREEN_BEFORE_END=""
    CASE_SKIPPED_WHY=""
    OUTPUT=""
    STATUS=""
}

case_env() { CASE_ENV+=("SET $1=$2"); }
case_unset() { CASE_ENV+=("SET $1="); }
case_args() { CASE_ARGS="$*"; }
case_keys() { CASE_KEYS=$1; }
case_stdin() { CASE_STDIN=$1; }
case_program() { CASE_PROGRAM=$1; }
case_command() { CASE_COMMAND=$1; }
case_before() { CASE_BEFORE+=("$1"); }
case_dos_setting() {
    case $1 in
        xms) CASE_DOS_XMS=$2 ;;
        ems) CASE_DOS_EMS=$2 ;;
        umb) CASE_DOS_UMB=$2 ;;
        *) fail "no DOS setting $1" ;;
    esac
}
# DOSBox's CPU at N instructions an emulated millisecond (the BIOS's timer
# counts emulated time), not as fast as the host allows.
case_cycles() { CASE_CYCLES="fixed $1"; }
case_drive() {
    local letter=${1,,}
    mkdir -p "$CASE_DIR/$letter"
    CASE_MOUNTS+=("mount $letter \"$CASE_DIR/$letter\"")
}

# The files of the image of drive LETTER: IMAGE_DIR ($CASE_DIR/image-letter)
# holds them, $IMAGE_DIR.order names them in directory order; the first use
# mounts the drive.
image_folder() {
    local letter=${1,,}
    IMAGE_DIR=$CASE_DIR/image-$letter
    if [[ $CASE_IMAGES != *$letter* ]]; then
        CASE_IMAGES+=$letter
        mkdir -p "$IMAGE_DIR"
        : >"$IMAGE_DIR.order"
        CASE_MOUNTS+=("imgmount $letter \"$IMAGE_DIR.img\" -t floppy")
    fi
}

# A:\DATA\X.TXT -> DATA/X.TXT
image_path() {
    local path=${1:2}
    path=${path//\\//}
    echo "${path#/}"
}

case_image_file() {
    local path
    image_folder "${1:0:1}"
    path=$(image_path "$1")
    mkdir -p "$(dirname "$IMAGE_DIR/$path")"
    printf '%b' "$2" >"$IMAGE_DIR/$path"
    echo "$path" >>"$IMAGE_DIR.order"
}

case_image_files() {
    local folder
    image_folder "${1:0:1}"
    folder=$(image_path "$1")
    shift
    mkdir -p "$IMAGE_DIR/$folder"
    (cd "$IMAGE_DIR/$folder" && touch -- "$@")
    printf '%s\n' "${@/#/${folder:+$folder/}}" >>"$IMAGE_DIR.order"
}

shuffled() {
    python3 -c 'import random, sys
lines = sys.stdin.read().splitlines()
random.Random(int(sys.argv[1])).shuffle(lines)
print("\n".join(lines))' "$1"
}

# The images of the case's drives, written from their folders.
write_images() {
    local i letter
    for ((i = 0; i < ${#CASE_IMAGES}; i++)); do
        letter=${CASE_IMAGES:i:1}
        "$REPO_DIR/tests/tools/fatimage.py" "$CASE_DIR/image-$letter.img" --from "$CASE_DIR/image-$letter" \
            <"$CASE_DIR/image-$letter.order" || { fail "no image for drive $letter:"; return 1; }
    done
}

case_realdos() {
    CASE_REALDOS=1
    CASE_BEFORE+=("D:\\REALDOS.COM $1")
}
case_after() { CASE_AFTER+=("$1"); }

# D:\REALDOS.COM when a case loads it.
stage_realdos() {
    [ -z "$CASE_REALDOS" ] && return
    cp "$ZO_DOS_BUILD/realdos.com" "$CASE_DIR/d/REALDOS.COM" 2>/dev/null ||
        fail "no $ZO_DOS_BUILD/realdos.com (build the dos preset first)"
}

# C:\A\B.TXT -> $CASE_DIR/c/A/B.TXT (DOSBox finds host names in any case)
host_path() {
    local path=${1#[Cc]:}
    path=${path//\\//}
    echo "$CASE_DIR/c/${path#/}"
}

case_dir() { mkdir -p "$(host_path "$1")"; }

case_file() {
    local file
    file=$(host_path "$1")
    mkdir -p "$(dirname "$file")"
    printf '%b' "$2" >"$file"
}

case_dated_file() {
    local file
    file=$(host_path "$1")
    mkdir -p "$(dirname "$file")"
    head -c "$2" /dev/zero | tr '\0' x >"$file"
    touch -d "$3" "$file"
}

# One argument a line (a batch file has no room to build a longer text: the
# environment a started program gets is only as large as its contents), and
# "#end" after the last; expect_commands joins them again.
case_recorder() {
    local name=$1
    case_file "C:\\BIN\\$name.BAT" "@echo off\r
echo $name>>D:\\COMMANDS.TXT\r
:next\r
if \"%1\"==\"\" goto done\r
echo %1>>D:\\COMMANDS.TXT\r
shift\r
goto next\r
:done\r
echo #end>>D:\\COMMANDS.TXT\r
"
    CASE_PATH_PREFIX="C:\\BIN;"
}

# The command lines the recorders logged, one a line, words joined by a blank.
recorded_commands() {
    tr -d '\r' 2>/dev/null <"$(d_file COMMANDS.TXT)" |
        awk '$0 == "#end" { print line; line = ""; next }
             { line = (line == "" ? $0 : line " " $0) }'
}

fail() { CASE_PROBLEMS+=("$*"); }

# D:\STATUS.BAT writes the exit status to D:\STATUS.TXT. IF ERRORLEVEL N
# holds for N and above, so it tests from 255 down and jumps to the one line
# that writes it (DOSBox opens a redirection even on a line whose IF fails).
# A batch file of its own: DOSBox limits [autoexec] to 4 KiB.
write_status_bat() {
    local n
    {
        for n in $(seq 255 -1 0); do printf 'IF ERRORLEVEL %d GOTO S%d\r\n' $n $n; done
        for n in $(seq 255 -1 0); do printf ':S%d\r\nECHO %d>D:\\STATUS.TXT\r\nGOTO END\r\n' $n $n; done
        printf ':END\r\n'
    } >"$CASE_DIR/d/STATUS.BAT"
}

# D: gets the program as $upper.COM (the caller's local), realdos when the
# case loads it, and STATUS.BAT; false when the program is not built.
stage_programs() {
    local com="$ZO_DOS_BUILD/$CASE_PROGRAM.com"
    if [ ! -f "$com" ]; then
        fail "no $com (build the dos preset first)"
        return 1
    fi
    upper=$(echo "$CASE_PROGRAM" | tr '[:lower:]' '[:upper:]')
    cp "$com" "$CASE_DIR/d/$upper.COM"
    stage_realdos
    write_status_bat
}

dos_run() {
    local upper
    stage_programs || return
    write_images || return
    printf '%b' "$CASE_KEYS" >"$CASE_DIR/d/KEYS.TXT"

    {
        cat <<EOF
[sdl]
fullscreen=false
output=surface
[dosbox]
machine=svga_s3
memsize=16
[cpu]
core=normal
cputype=auto
cycles=$CASE_CYCLES
[mixer]
nosound=true
[speaker]
pcspeaker=false
tandy=off
disney=false
[sblaster]
sbtype=none
[gus]
gus=false
[midi]
mpu401=none
mididevice=none
[dos]
xms=$CASE_DOS_XMS
ems=$CASE_DOS_EMS
umb=$CASE_DOS_UMB
[autoexec]
mount c "$CASE_DIR/c"
mount d "$CASE_DIR/d"
EOF
        local line
        for line in "${CASE_MOUNTS[@]}"; do echo "$line"; done
        echo "c:"
        [ -n "$CASE_PATH_PREFIX" ] && echo "SET PATH=${CASE_PATH_PREFIX}Z:\\"
        for line in "${CASE_ENV[@]}" "${CASE_BEFORE[@]}"; do echo "$line"; done
        echo "${CASE_COMMAND:-D:\\$upper.COM} $CASE_ARGS <$CASE_STDIN >D:\\SCREEN.TXT"
        echo "CALL D:\\STATUS.BAT"
        echo "CD >D:\\CWD.TXT"
        for line in "${CASE_AFTER[@]}"; do echo "$line"; done
        echo "exit"
    } >"$CASE_DIR/dosbox.conf"

    # DOSBox must not read or write the user's own settings.
    (cd "$CASE_DIR" &&
        HOME="$CASE_DIR" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
            timeout "$DOSBOX_TIMEOUT" dosbox -conf "$CASE_DIR/dosbox.conf" -exit \
            >"$CASE_DIR/dosbox.log" 2>&1)
    local code=$?
    if [ $code -eq 124 ]; then
        fail "timed out after ${DOSBOX_TIMEOUT}s"
    elif [ $code -ne 0 ]; then
        fail "dosbox ended with $code (see $CASE_DIR/dosbox.log)"
    fi
    OUTPUT=$(tr -d '\r' 2>/dev/null <"$(d_file SCREEN.TXT)")
    STATUS=$(tr -d ' \r\n' 2>/dev/null <"$(d_file STATUS.TXT)")
}

# A file on D: by its DOS name, whatever case the host holds it in.
d_file() {
    local found
    found=$(find "$CASE_DIR/d" -maxdepth 1 -iname "$1" -print -quit 2>/dev/null)
    echo "${found:-$CASE_DIR/d/$1}"
}

expect_status() {
    [ "$STATUS" = "$1" ] || fail "exit status ${STATUS:-(none)}, expected $1"
}

expect_output() {
    local expected
    expected=$(printf '%s\n' "$@")
    [ "$OUTPUT" = "$expected" ] ||
        fail "standard output was:"$'\n'"$(cat -A <<<"$OUTPUT")"$'\n'"expected:"$'\n'"$expected"
}

expect_output_line() {
    local line
    line=$(sed -n "$1p" <<<"$OUTPUT")
    [ "$line" = "$2" ] || fail "output line $1 is '$line', expected '$2'"
}

expect_output_has() {
    grep -qF -- "$1" <<<"$OUTPUT" || fail "standard output lacks '$1':"$'\n'"$(cat -A <<<"$OUTPUT")"
}

expect_output_count() {
    local count
    count=$(grep -oF -- "$2" <<<"$OUTPUT" | wc -l)
    [ "$count" -eq "$1" ] || fail "'$2' appears $count times in standard output, expected $1"
}

expect_commands() {
    local actual expected=""
    actual=$(recorded_commands)
    [ $# -gt 0 ] && expected=$(printf '%s\n' "$@")
    [ "$actual" = "$expected" ] ||
        fail "command log was:"$'\n'"$actual"$'\n'"expected:"$'\n'"$expected"
}

# A file on D: holds exactly these lines.
expect_d_file() {
    local name=$1 actual expected
    shift
    actual=$(tr -d '\r' 2>/dev/null <"$(d_file "$name")")
    expected=$(printf '%s\n' "$@")
    [ "$actual" = "$expected" ] || fail "D:\\$name was:"$'\n'"$actual"$'\n'"expected:"$'\n'"$expected"
}

expect_cwd() {
    local cwd
    cwd=$(tr -d '\r' 2>/dev/null <"$(d_file CWD.TXT)" | head -n 1)
    [ "${cwd^^}" = "${1^^}" ] || fail "left in '$cwd', expected '$1'"
}

# Host names on C: are matched without regard to case, as DOS does.
host_find() {
    local path=${1#[Cc]:}
    path=${path//\\//}
    path=${path#/}
    local dir="$CASE_DIR/c" part
    IFS=/ read -ra parts <<<"$path"
    for part in "${parts[@]}"; do
        dir=$(find "$dir" -mindepth 1 -maxdepth 1 -iname "$part" -print -quit 2>/dev/null)
        [ -n "$dir" ] || return 1
    done
    echo "$dir"
}

expect_exists() { host_find "$1" >/dev/null || fail "$1 is missing"; }
expect_missing() { ! host_find "$1" >/dev/null || fail "$1 is still there"; }

# The screen that standard output leaves, rendered once per run. Without
# vt_render the case's screen checks are skipped, and so is the case.
render_screen() {
    [ -f "$CASE_DIR/screen.txt" ] && return 0
    local tool
    if ! tool=$(find_vt_render); then
        CASE_SKIPPED_WHY="its screen checks need vt_render, not built (build the test preset: build/test/tests/vt_render)"
        return 1
    fi
    local bytes
    bytes=$(d_file SCREEN.TXT)
    if [ -n "$SCREEN_BEFORE_END" ]; then
        # zo clears the screen as it ends: show what was there before.
        local cut
        cut=$(grep -abo $'\033\[2J' "$bytes" | tail -n "$SCREEN_BEFORE_END" | head -n 1 | cut -d: -f1)
        head -c "${cut:-0}" "$bytes" >"$CASE_DIR/screen.bytes"
        bytes="$CASE_DIR/screen.bytes"
    fi
    "$tool" "$bytes" "${SCREEN_COLUMNS:-80}" "${SCREEN_ROWS:-25}" >"$CASE_DIR/screen.txt"
}

expect_screen_lacks() {
    render_screen || return 0
    ! grep -qF -- "$1" "$CASE_DIR/screen.txt" || fail "the screen shows '$1'"
}

# Screen checks look at the screen zo left before its final clear.
screen_before_end() {
    SCREEN_BEFORE_END=${1:-1}
    rm -f "$CASE_DIR/screen.txt"
}

expect_screen_has() {
    render_screen || return 0
    grep -qF -- "$1" "$CASE_DIR/screen.txt" || fail "the screen lacks '$1':"$'\n'"$(sed -n '1,25p' "$CASE_DIR/screen.txt")"
}

expect_screen_row() {
    render_screen || return 0
    local row
    row=$(sed -n "$(($1 + 1))p" "$CASE_DIR/screen.txt" | sed 's/ *$//')
    [ "$row" = "$2" ] || fail "screen row $1 is '$row', expected '$2'"
}

expect_screen_row_begins() {
    render_screen || return 0
    local row
    row=$(sed -n "$(($1 + 1))p" "$CASE_DIR/screen.txt")
    [ "${row:0:${#2}}" = "$2" ] || fail "screen row $1 is '$row', expected it to begin with '$2'"
}

# Row N of the reverse-video map that vt_render prints after the text rows.
reverse_row() {
    sed -n "$((${SCREEN_ROWS:-25} + 2 + $1))p" "$CASE_DIR/screen.txt"
}

expect_screen_reverse() {
    render_screen || return 0
    local width=${SCREEN_COLUMNS:-80} expected actual
    expected=$(printf '%*s' "$2" '' | tr ' ' .)$(printf '%*s' $(($3 - $2)) '' | tr ' ' R)
    expected=$expected$(printf '%*s' $((width - $3)) '' | tr ' ' .)
    actual=$(reverse_row "$1")
    [ "$actual" = "$expected" ] ||
        fail "reverse video on row $1 is"$'\n'"$actual"$'\n'"expected"$'\n'"$expected"
}

expect_cursor_cell() {
    render_screen || return 0
    local column=$1 line=$2 lines=${3:-21} row
    for row in $(seq 1 "$lines"); do
        if [ "$row" -eq $((line + 1)) ]; then
            expect_screen_reverse "$row" $((13 * column)) $((13 * column + 13))
        else
            expect_screen_reverse "$row" 0 0
        fi
    done
}

expect_screen_cells() {
    render_screen || return 0
    local row=$1 actual expected
    shift
    actual=$(sed -n "$((row + 1))p" "$CASE_DIR/screen.txt" | fold -w 13 | sed 's/ *$//' |
        grep -v '^$' | LC_ALL=C sort)
    expected=$([ $# -gt 0 ] && printf '%s\n' "$@" | LC_ALL=C sort)
    [ "$actual" = "$expected" ] ||
        fail "the cells of row $row are"$'\n'"$actual"$'\n'"expected"$'\n'"$expected"
}

expect_screen_cursor() {
    render_screen || return 0
    local cursor
    cursor=$(tail -n 1 "$CASE_DIR/screen.txt")
    [ "$cursor" = "cursor $1 $2" ] || fail "the screen's $cursor, expected column $1, row $2"
}

case_end() {
    if [ ${#CASE_PROBLEMS[@]} -eq 0 ] && [ -n "$CASE_SKIPPED_WHY" ]; then
        echo "SKIP $CASE_NAME: $CASE_SKIPPED_WHY"
        cases_skipped=$((cases_skipped + 1))
        [ -z "${KEEP_CASES:-}" ] && rm -rf "$CASE_DIR"
    elif [ ${#CASE_PROBLEMS[@]} -eq 0 ]; then
        echo "PASS $CASE_NAME"
        cases_passed=$((cases_passed + 1))
        [ -z "${KEEP_CASES:-}" ] && rm -rf "$CASE_DIR"
    else
        echo "FAIL $CASE_NAME"
        local problem
        for problem in "${CASE_PROBLEMS[@]}"; do sed 's/^/    /' <<<"$problem"; done
        echo "    (files kept in $CASE_DIR)"
        cases_failed=$((cases_failed + 1))
    fi
}
