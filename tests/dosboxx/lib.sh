# The DOSBox-X harness: the cases of the DOSBox one (tests/dosbox/lib.sh,
# whose functions it keeps), run in DOSBox-X on an emulated PC or NEC PC-98
# ($MACHINE: pc or pc98), with the keys typed on the emulated keyboard and
# the screen read back from the emulator's frames. What differs:
#
#   case_keys 'BYTES'          one step: the keys, then the screen once it
#                              stands still
#   case_step 'BYTES'          one more step (case_keys is the first)
#   screen_at N                screen checks see the screen after step N
#                              (0: the first screen, before any key)
#   screen_before_end [N]      the screen after the last step
#   (neither)                  the screen after the program ended
#   expect_screen_row 24 ...   all 25 rows are read, the PC-98's function-key
#                              row included
#   expect_screen_cursor C R   also "expect_screen_cursor hidden"
#
# The program defaults to zo-ansi on the PC and zo-pc98 on the PC-98. When
# the keys have not ended it, the harness types Ctrl-G, q, yes and Enter,
# which ends zo as Quit does, as keys running out do under DOSBox. Standard
# output goes to the screen, so the expect_output checks are not available.
#
# Cases are spread over $DOSBOXX_WORKERS workers: worker $DOSBOXX_WORKER runs
# the cases whose number (counted over every case sourced) it is given. A
# case that does not apply to this machine (named in not-here.sh, or marked
# by case_not_here WHY after its case_begin) is not run: the worker it is
# given counts it as skipped, with a SKIP line that says why.

source "$(dirname "${BASH_SOURCE[0]}")/../dosbox/lib.sh"
HARNESS_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

MACHINE=${MACHINE:-pc98}
DOSBOXX_WORKER=${DOSBOXX_WORKER:-0}
DOSBOXX_WORKERS=${DOSBOXX_WORKERS:-1}
DOSBOXX_TIMEOUT=${DOSBOXX_TIMEOUT:-90}
case_number=0
# Case names (without the machine) that do not apply to this machine, and
# why (not-here.sh fills both).
NOT_HERE=()
NOT_HERE_WHY=()

eval "dosbox_case_begin() $(declare -f case_begin | tail -n +2)"

case_begin() {
    CASE_SKIP=""
    CASE_MINE=1
    local name="$MACHINE: $1" i why=""
    for i in "${!NOT_HERE[@]}"; do [ "${NOT_HERE[$i]}" = "$1" ] && why=${NOT_HERE_WHY[$i]:-"not on $MACHINE"}; done
    case_number=$((case_number + 1))
    if [ $((case_number % DOSBOXX_WORKERS)) -ne "$DOSBOXX_WORKER" ]; then
        CASE_SKIP=1  # another worker's
        CASE_MINE=""
    fi
    dosbox_case_begin "$name"
    [ -n "$why" ] && case_not_here "$why"
    [ "$MACHINE" = pc98 ] && CASE_PROGRAM=zo-pc98
    CASE_STEPS=()
    SCREEN_AT=end
}

# The case does not run on this machine, for the reason WHY.
case_not_here() {
    CASE_SKIP=1
    [ -n "$CASE_MINE" ] && CASE_SKIPPED_WHY=$1
}

case_keys() { CASE_STEPS=(); [ -n "$1" ] && CASE_STEPS=("$1"); }
case_step() { CASE_STEPS+=("$1"); }
case_stdin() { fail "keys are typed on the emulated keyboard here; no case_stdin"; }
screen_at() { SCREEN_AT=$1; rm -f "$CASE_DIR/screen.txt"; }
screen_before_end() { screen_at ${#CASE_STEPS[@]}; }

fail() { [ -n "$CASE_SKIP" ] || CASE_PROBLEMS+=("$*"); }

for check in expect_output expect_output_line expect_output_has expect_output_count; do
    eval "$check() { fail \"$check: standard output is not captured under DOSBox-X\"; }"
done

# One JSON string of a byte string given with printf %b escapes.
json_bytes() {
    printf '%b' "$1" | od -An -v -tu1 | tr -s ' \n' '  ' |
        awk '{ printf "\""; for (i = 1; i <= NF; i++) printf "\\u%04x", $i; printf "\"" }'
}

dos_run() {
    [ -n "$CASE_SKIP" ] && return
    local upper
    stage_programs || return
    {
        printf '@echo off\r\nCLS\r\n'
        [ -n "$CASE_PATH_PREFIX" ] && printf 'SET PATH=%sZ:\\\r\n' "$CASE_PATH_PREFIX"
        local line
        for line in "${CASE_ENV[@]}" "${CASE_BEFORE[@]}"; do printf '%s\r\n' "$line"; done
        printf 'D:\\%s.COM %s\r\n' "$upper" "$CASE_ARGS"
        printf 'CALL D:\\STATUS.BAT\r\nCD >D:\\CWD.TXT\r\n'
        for line in "${CASE_AFTER[@]}"; do printf '%s\r\n' "$line"; done
        printf 'ECHO done>D:\\DONE.TXT\r\n'
    } >"$CASE_DIR/d/RUN.BAT"
    local machine=$MACHINE steps="" step
    [ "$machine" = pc ] && machine=svga_s3
    for step in "${CASE_STEPS[@]}"; do steps="$steps${steps:+,}$(json_bytes "$step")"; done
    printf '{"machine": "%s", "timeout": %d, "steps": [%s]}\n' \
        "$machine" "$DOSBOXX_TIMEOUT" "$steps" >"$CASE_DIR/run.json"

    # The runner keeps its own time; the outer limit is for a runner stuck
    # in the emulator.
    ZO_DOSBOXX_MODULES=$DOSBOXX_MODULES timeout $((DOSBOXX_TIMEOUT + 30)) \
        "$DOSBOXX_NODE" "$HARNESS_DIR/run.js" "$CASE_DIR" >"$CASE_DIR/runner.out" 2>&1 ||
        fail "DOSBox-X did not finish the run:"$'\n'"$(tail -n 3 "$CASE_DIR/runner.log" "$CASE_DIR/runner.out" 2>/dev/null)"
    STATUS=$(tr -d ' \r\n' 2>/dev/null <"$(d_file STATUS.TXT)")
}

render_screen() {
    [ -n "$CASE_SKIP" ] && return 1
    [ -f "$CASE_DIR/screen.txt" ] && return 0
    if [ ! -f "$CASE_DIR/screen-$SCREEN_AT.txt" ]; then
        fail "no screen after step $SCREEN_AT"
        return 1
    fi
    cp "$CASE_DIR/screen-$SCREEN_AT.txt" "$CASE_DIR/screen.txt"
}

# COLUMN ROW, or "hidden" when no cursor blinks.
expect_screen_cursor() {
    render_screen || return 0
    local cursor
    cursor=$(tail -n 1 "$CASE_DIR/screen.txt")
    [ "$cursor" = "cursor $*" ] || fail "the screen's $cursor, expected $*"
}

eval "dosbox_case_end() $(declare -f case_end | tail -n +2)"

case_end() {
    if [ -n "$CASE_SKIP" ] && [ -z "$CASE_SKIPPED_WHY" ]; then
        rm -rf "$CASE_DIR"
        return
    fi
    dosbox_case_end
}
