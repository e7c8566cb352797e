# Sourced by tests/terminal/run-all: the screen follows the terminal's size,
# a resize (at the listing, at a prompt, while a program runs) is followed
# at once, and a stop puts the terminal back until zo continues.

# Starts zo in folder DIR in a pane of COLUMNS x ROWS.
zo_sized() {
    local pane_columns=$1 pane_rows=$2
    shift 2
    zo_in "$@"
}

resize_pane() { tmx resize-window -t zo -x "$1" -y "$2"; }

# The status line on row ROW names ENTRY.
wait_status() {
    local r=$1 entry=$2 i
    for ((i = 0; i < 150; i++)); do
        case "$(row "$r")" in " $entry ("*) return 0 ;; esac
        sleep 0.1
    done
    fail "row $r does not name $entry: '$(row "$r")'"
    return 1
}

expect_cursor() {
    expect_eq "$(tmx display -p -t zo '#{cursor_x},#{cursor_y}')" "$1" "the cursor"
}

# A folder of ".." and f001 to f(COUNT - 1): a name shows its display
# position. _zorc comes from HOME.
numbered_fixture() {
    local dir=$work/$1 count=$2 i
    mkdir -p "$dir" "$work/home"
    printf 'view=cat\nremove=rm\n' >"$work/home/_zorc"
    for ((i = 1; i < count; i++)); do : >"$dir/$(printf 'f%03d' "$i")"; done
    echo "$dir"
}

# Listing line LINE of a numbered folder of COUNT entries laid out in
# COLUMNS columns of TOTAL lines.
listing_row() {
    local columns=$1 total=$2 count=$3 line=$4 c p cell out=""
    for ((c = 0; c < columns; c++)); do
        p=$((c * total + line))
        ((p < count)) || break
        if ((p == 0)); then cell="../"; else printf -v cell 'f%03d' "$p"; fi
        printf -v out '%-*s%s' $((13 * c)) "$out" "$cell"
    done
    echo "$out"
}

# The whole layout of a numbered folder of 201 entries in a pane of
# COLUMNS x ROWS: every listing row, the status row right below the
# listing, the prompt row at the bottom.
check_layout() {
    local cols=$1 rows=$2 columns=$3 total=$4 header=$5 line want
    wait_row 0 "$header" || return 1
    wait_status $((rows - 2)) ".." || return 1
    for ((line = 0; line < rows - 3; line++)); do
        want=""
        ((line < total)) && want=$(listing_row "$columns" "$total" 201 "$line")
        expect_eq "$(row $((line + 1)))" "$want" "$cols x $rows, listing line $line"
    done
    expect_eq "$(row $((rows - 1)))" "" "$cols x $rows, the prompt row"
}

case_terminal_size() {
    default_env
    local dir size cols rows columns total
    dir=$(numbered_fixture sized 201)
    # Columns x rows | listing columns | lines in a column (one page).
    for size in 120x40:9:23 200x60:15:14; do
        IFS='x:' read -r cols rows columns total <<<"$size"
        zo_sized "$cols" "$rows" "$dir"
        check_layout "$cols" "$rows" "$columns" "$total" " c:${dir,,}/*.*" || return
        expect_eq "$(tmx capture-pane -p -e -t zo | head -n 1 | grep -c $'\e\\[7m')" 1 "a reverse header"
        keys s
        wait_row $((rows - 1)) "Shell command:" || return
        expect_cursor "15,$((rows - 1))"
        keys Escape
        wait_row $((rows - 1)) "Quit" || return
        keys q
        confirm "Quit, OK?: (yes or no) " || return
        wait_for "[exit 0]" || return
    done
}

# At the listing: laid out again at once, the marks kept, the cursor on
# its entry and on the page that holds it.
case_resize_listing() {
    default_env
    local dir
    dir=$(numbered_fixture relist 201)
    zo_in "$dir"  # 80 x 24: 6 columns of 34 lines, 2 pages
    wait_cursor ".." || return
    keys /
    wait_for "Find: " || return
    text f100
    keys Enter
    wait_cursor "f100" || return
    keys m
    wait_cursor "f101" || return
    expect_eq "$(row 0)" " [2/2] c:${dir,,}/*.*" "the header at 80 x 24"

    resize_pane 120 40  # 9 columns of 23 lines, 1 page
    wait_status 38 "f101" || return
    expect_eq "$(row 0)" " c:${dir,,}/*.*" "the header at 120 x 40"
    expect_eq "$(row 1)" "$(listing_row 9 23 201 0)" "listing row 1 at 120 x 40"
    expect_eq "$(row 9 | cut -c 53-57)" "f100#" "the mark at 120 x 40"
    expect_eq "$(row 39)" "" "the prompt row at 120 x 40"

    resize_pane 120 12  # 9 lines a page: 3 pages; f101 is line 9 of its column
    wait_status 10 "f101" || return
    expect_eq "$(row 0)" " [2/3] c:${dir,,}/*.*" "the header at 120 x 12"
    expect_eq "$(row 1 | cut -c 53-56)" "f101" "the cursor's cell at 120 x 12"

    resize_pane 10 3  # smaller than a cell and a listing line: one of each
    wait_row 0 " [102/201]" || return
    resize_pane 80 24
    wait_cursor "f101" || return
    expect_eq "$(row 12 | cut -c 27-31)" "f100#" "the mark back at 80 x 24"
    keys Escape
    confirm "Quit, OK?: (yes or no) " || return
    wait_for "[exit 0]"
}

# At a prompt: the listing and the prompt line drawn again, the half-typed
# answer and its cursor kept, and the editing goes on there.
case_resize_prompt() {
    default_env
    local dir
    dir=$(numbered_fixture reprompt 4)
    zo_in "$dir"
    wait_cursor ".." || return
    keys s
    wait_for "Shell command: " || return
    text "echo [ab]"
    keys C-b C-b
    wait_row 23 "Shell command: echo [ab]" || return
    expect_cursor "22,23"
    resize_pane 120 40
    wait_row 39 "Shell command: echo [ab]" || return
    wait_status 38 ".." || return
    expect_eq "$(row 1)" "../          f001         f002         f003" "the listing at 120 x 40"
    expect_cursor "22,39"
    text X
    wait_row 39 "Shell command: echo [aXb]" || return
    resize_pane 20 10  # the line scrolls with its cursor
    wait_row 9 "l command: echo [aX" || return
    expect_cursor "19,9"
    keys Enter
    wait_for "[aXb]" || return
    wait_for "PAUSE" || return
    keys x
    local header=" c:${dir,,}/*.*"
    wait_row 0 "${header:0:20}" || return
    resize_pane 80 24
    wait_cursor ".." || return
    keys q
    confirm "Quit, OK?: (yes or no) " || return
    wait_for "[exit 0]"
}

# While a program runs the terminal is the program's; zo draws at the new
# size when it is back.
case_resize_running() {
    default_env
    local dir
    dir=$(numbered_fixture rerun 4)
    zo_in "$dir"
    wait_cursor ".." || return
    keys s
    wait_for "Shell command: " || return
    text 'echo re""ady; read x; stty size; echo "got=$x"'
    keys Enter
    wait_for "ready" || return
    resize_pane 120 40
    text abc
    keys Enter
    wait_for "got=abc" || return
    screen | grep -qx "40 120" || fail "the program did not see 40 x 120"
    wait_for "PAUSE" || return
    keys x
    wait_status 38 ".." || return
    expect_eq "$(row 1)" "../          f001         f002         f003" "the listing at 120 x 40"
    keys j
    wait_status 38 "f001" || return
    keys q
    confirm "Quit, OK?: (yes or no) " || return
    wait_for "[exit 0]"
}

# perl -e "$as_job" COMMAND... runs COMMAND as a job of its own in the
# foreground of the terminal, as a shell with job control does, but leaves
# the terminal alone when the job stops or continues.
as_job='
    use POSIX qw(setpgid tcsetpgrp :sys_wait_h);
    my $pid = fork;
    if ($pid == 0) {
        setpgid(0, 0);
        $SIG{TTOU} = "IGNORE";
        tcsetpgrp(0, $$);
        $SIG{TTOU} = "DEFAULT";
        exec @ARGV or exit 127;
    }
    my $status = 0;
    while (waitpid($pid, WUNTRACED) > 0) {
        $status = ${^CHILD_ERROR_NATIVE};
        last unless WIFSTOPPED($status);
    }
    exit(WIFEXITED($status) ? WEXITSTATUS($status) : 128 + WTERMSIG($status));
'

stopped() { case "$(ps -o stat= -p "$1")" in T*) return 0 ;; esac; return 1; }

# SIGTSTP: the terminal as zo found it, then the stop; SIGCONT: raw again
# and the screen drawn anew. Once watched from outside, once under a shell
# with job control.
case_stop_continue() {
    default_env
    local dir tty pid
    dir=$(numbered_fixture stopped 4)
    start_in "$dir" perl -e "$as_job" "$zo"
    wait_cursor ".." || return
    keys j
    wait_cursor "f001" || return
    tty=$(tmx display -p -t zo '#{pane_tty}')
    pid=$(pgrep -t "${tty#/dev/}" -x zo)
    [ -n "$pid" ] || { fail "no zo process"; return; }
    stty -F "$tty" -a | grep -qw -- -icanon || fail "zo's terminal is not raw"
    kill -TSTP "$pid"
    wait_until stopped "$pid" || return
    stty -F "$tty" -a | grep -qE '(^| )icanon( |$)' || fail "the terminal stayed raw while zo was stopped"
    stty -F "$tty" -a | grep -qE '(^| )echo( |$)' || fail "no echo while zo was stopped"
    printf '\033[2J\033[Hscribbled over' >"$tty"
    kill -CONT "$pid"
    wait_row 0 " c:${dir,,}/*.*" || return
    wait_cursor "f001" || return
    stty -F "$tty" -a | grep -qw -- -icanon || fail "not raw again after SIGCONT"
    screen | grep -qF scribbled && fail "the screen was not drawn anew"
    keys j  # one key, no Enter: raw
    wait_cursor "f002" || return
    keys q
    confirm "Quit, OK?: (yes or no) " || return
    wait_for "[exit 0]" || return

    ENV+=("PS1=ready> ")
    start_in "$dir" bash --norc --noprofile -i
    wait_for "ready>" || return
    text "$zo"
    keys Enter
    wait_cursor ".." || return
    tty=$(tmx display -p -t zo '#{pane_tty}')
    pid=$(pgrep -t "${tty#/dev/}" -x zo)
    [ -n "$pid" ] || { fail "no zo process under bash"; return; }
    kill -TSTP "$pid"
    wait_for "Stopped" || return
    text "fg"
    keys Enter
    wait_row 0 " c:${dir,,}/*.*" || return
    wait_cursor ".." || return
    keys j
    wait_cursor "f001" || return
    keys q
    confirm "Quit, OK?: (yes or no) " || return
    wait_until ended "${tty#/dev/}"
}

ended() { ! pgrep -t "$1" -x zo >/dev/null; }

all_cases+=(terminal_size resize_listing resize_prompt resize_running stop_continue)
