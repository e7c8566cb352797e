# The harness of the terminal cases, sourced by tests/terminal/run-all: each
# case starts zo (or a shell) in a tmux pane of 80 x 24, types keys with
# send-keys and reads the screen with capture-pane; files and directories
# left behind are checked on the host.
#
# A case file (cases/*.sh) defines functions case_NAME and adds their names
# to all_cases; a case calls fail to say what went wrong, and the runner
# counts it as failed and shows the screen it left.
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${ZO_HOST_BUILD:-$repo/build/host}
case "$build" in /*) ;; *) build=$repo/$build ;; esac
zo=$build/zo
passed=0
failed=0

closing() {
    echo "$passed passed, $failed failed"
    [ "$failed" -eq 0 ]
    exit
}

if [ ! -x "$zo" ]; then
    echo "missing $zo: build it with cmake --preset host && cmake --build --preset host"
    failed=1
    closing
fi
command -v tmux >/dev/null || { echo "tmux is not installed"; failed=1; closing; }

# ---- The stand-in's services ----

# Builds zo-standin-tests and runs them, adding their counts.
standin_services() {
    local log status ok bad
    log=$(mktemp)
    if cmake --build "$build" --target zo-standin-tests >"$log" 2>&1; then
        # Away from the terminal: the tests run commands as zo does.
        (cd /tmp && "$build/zo-standin-tests") </dev/null >"$log" 2>&1
        status=$?
        ok=$(sed -nE 's/^\[  PASSED  \] ([0-9]+) tests?\..*/\1/p' "$log" | tail -n 1)
        bad=$(sed -nE 's/^\[  FAILED  \] ([0-9]+) tests?,.*/\1/p' "$log" | tail -n 1)
        passed=$((passed + ${ok:-0}))
        failed=$((failed + ${bad:-0}))
        if [ $status -ne 0 ]; then
            grep -aE '^\[  FAILED  \]|Failure|Expected|Which is|Value of|Actual' "$log" | head -n 60
            [ -z "$bad" ] && failed=$((failed + 1))
        fi
        echo "stand-in services: ${ok:-0} passed, ${bad:-0} failed"
    else
        tail -n 20 "$log"
        echo "stand-in services: zo-standin-tests could not be built (GoogleTest missing?)"
        failed=$((failed + 1))
    fi
    rm -f "$log"
}

# ---- The terminal harness ----

# A short 8.3 name: zo shows it as it is, and DOS keeps at most 63
# characters of a current directory.
work=$(mktemp -d /tmp/zotXXXXX)
socket="zo-terminal-$$"
tmx() { tmux -L "$socket" -f /dev/null "$@"; }
cleanup() {
    tmx kill-server >/dev/null 2>&1
    chmod -R u+rwx "$work" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
# One server for the whole run: with exit-empty off it stays up between the
# cases, so a new session never meets a server still exiting after the last
# session was killed ("server exited unexpectedly").
tmx start-server \; set-option -g exit-empty off

name=""
case_failed=0

fail() {
    echo "  $name: $*"
    case_failed=1
}

screen() { tmx capture-pane -p -t zo 2>/dev/null; }
# Row R (from 0) of the screen, without the blanks at its end.
row() { screen | sed -n "$(($1 + 1))p" | sed 's/ *$//'; }
# The texts shown in reverse video on listing rows 1 to 21, one a line
# (capture-pane -e writes an attribute only where it changes, so the state
# is carried from row to row).
reverse_texts() {
    tmx capture-pane -p -e -t zo | perl -e '
        my ($reverse, $row) = (0, 0);
        while (my $line = <STDIN>) {
            chomp $line;
            my $segment = "";
            for my $piece (split /(\e\[[0-9;]*m)/, $line) {
                if ($piece =~ /^\e\[([0-9;]*)m$/) {
                    for my $code (split /;/, ($1 eq "" ? "0" : $1)) {
                        if ($code == 7) { $reverse = 1 }
                        elsif ($code == 0 || $code == 27) {
                            print "$segment\n" if $reverse && $segment =~ /\S/ && $row >= 1 && $row <= 21;
                            $segment = "";
                            $reverse = 0;
                        }
                    }
                } elsif ($reverse) {
                    $segment .= $piece;
                }
            }
            print "$segment\n" if $reverse && $segment =~ /\S/ && $row >= 1 && $row <= 21;
            $row++;
        }' | sed 's/ *$//'
}
keys() { tmx send-keys -t zo "$@"; }
text() { tmx send-keys -t zo -l "$1"; }

# Waits until the screen shows TEXT (a fixed string); the deadline only
# keeps a broken run from hanging.
wait_for() {
    local want=$1 i
    want=${want%"${want##*[! ]}"}  # the screen holds no blanks at a row's end
    for ((i = 0; i < 150; i++)); do
        screen | grep -qF -- "$want" && return 0
        sleep 0.1
    done
    fail "never saw: $want"
    return 1
}

# Waits until a whole row of the screen is TEXT; true when it came. A
# program's output stays on the normal screen below that of the programs
# before it, PAUSE among them, so a second run in one zo is waited for by
# its own output.
wait_line() {
    local want=$1 i
    for ((i = 0; i < 150; i++)); do
        screen | grep -qxF -- "$want" && return 0
        sleep 0.1
    done
    return 1
}

wait_row() {
    local r=$1 want=$2 i
    for ((i = 0; i < 150; i++)); do
        [ "$(row "$r")" = "$want" ] && return 0
        sleep 0.1
    done
    fail "row $r is '$(row "$r")', not '$want'"
    return 1
}

# The status line names the entry under the cursor first.
wait_cursor() {
    local entry=$1 i
    for ((i = 0; i < 150; i++)); do
        case "$(row 22)" in " $entry ("*) return 0 ;; esac
        sleep 0.1
    done
    fail "the cursor is not on $entry: status line '$(row 22)'"
    return 1
}

# Waits until COMMAND... succeeds (files a command makes or removes).
wait_until() {
    local i
    for ((i = 0; i < 150; i++)); do
        "$@" && return 0
        sleep 0.1
    done
    fail "never came true: $*"
    return 1
}

expect_eq() {
    [ "$1" = "$2" ] || fail "$3: got '$1', expected '$2'"
}

# Starts COMMAND... in folder DIR in a fresh pane with only the environment
# given in ENV (an array of NAME=VALUE); the pane shows "[exit N]" when the
# command has ended. The pane is 80 x 24 unless pane_columns and pane_rows
# say otherwise.
start_in() {
    local dir=$1
    shift
    local line
    line=$(printf '%q ' env -i "${ENV[@]}" "$@")
    tmx kill-session -t zo >/dev/null 2>&1
    tmx new-session -d -s zo -x "${pane_columns:-80}" -y "${pane_rows:-24}" -c "$dir" \
        "$line; echo \"[exit \$?]\"; exec sleep 100000"
}

zo_in() {
    local dir=$1
    shift
    start_in "$dir" "$zo" "$@"
}

# A confirmation answered "yes".
confirm() {
    wait_for "$1" || return 1
    text yes
    keys Enter
}

# The listing in a folder with the usual _zorc: real programs.
fixture() {
    local dir=$work/$1
    mkdir -p "$dir" "$work/home"
    printf 'view=cat\nremove=rm\ncopy=cp\nmove=mv\n' >"$dir/_zorc"
    echo "$dir"
}

ENV=()
default_env() {
    ENV=(PATH=/usr/bin:/bin TERM=xterm LANG=C.UTF-8 "HOME=$work/home")
}

all_cases=()

# Runs the cases named, one after the other, each in a fresh pane.
run_cases() {
    local c
    for c in "$@"; do
        name=$c
        case_failed=0
        if ! declare -F "case_$c" >/dev/null; then
            fail "no such case"
        else
            "case_$c"
        fi
        if [ $case_failed -eq 0 ]; then
            passed=$((passed + 1))
            echo "ok   $c"
        else
            failed=$((failed + 1))
            echo "FAIL $c; the screen:"
            screen | sed 's/^/  | /'
        fi
        tmx kill-session -t zo >/dev/null 2>&1
    done
}
