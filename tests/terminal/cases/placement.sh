# Sourced by tests/terminal/run-all: where zo puts what it writes on a real
# terminal, which keeps the cursor in the last column after writing there
# (a DOS console moves it to the next row at once): a program's output on
# rows of its own, the completion block clear of the listing it covers.

# The row (from 0) whose text begins with TEXT, or nothing.
row_beginning() {
    screen | awk -v want="$1" 'index($0, want) == 1 { print NR - 1; exit }'
}

# A program runs on the terminal's normal screen, zo's listing staying on
# the alternate one: its output begins at column 0 of a row of its own,
# PAUSE below it, and the listing comes back whole. (Where the output
# stands below the listing on a DOS console, the screen tests and the
# DOSBox cases see.)
case_program_output() {
    default_env
    local dir
    dir=$(fixture output)
    printf '#!/bin/sh\necho "out of go"\n' >"$dir/go.com"
    printf '#!/bin/sh\necho "asked $1"\nread answer\n' >"$dir/ask.com"
    chmod +x "$dir/go.com" "$dir/ask.com"
    local i
    for ((i = 100; i < 222; i++)); do : >"$dir/f$i"; done
    zo_in "$dir"
    wait_cursor ".." || return
    # Display order: .., _zorc, ask.com, f100 to f221, go.com: 126
    # entries, the listing's 6 columns of 21 rows full.
    local last out
    last=$(row 21)
    expect_eq "${last:65}" "go.com*" "the last listing row"
    keys /
    wait_for "Find: " || return
    text go
    keys Enter
    wait_cursor "go.com" || return
    keys Enter
    wait_for "PAUSE" || return
    out=$(row_beginning "out of go")
    [ -n "$out" ] || { fail "no row begins with the program's output"; return; }
    expect_eq "$(row $((out + 1)))" "" "the row above PAUSE"
    expect_eq "$(row $((out + 2)))" "PAUSE" "the row below the output"
    screen | grep -qF "go.com*" && fail "the listing shows with the program's output"
    keys x
    wait_cursor "go.com" || return
    expect_eq "$(row 21)" "$last" "the last listing row, back"

    # From a prompt: the output on a row of its own too.
    keys C-x
    wait_for "Execute (each): " || return
    text "ask.com"
    keys Enter
    wait_for "asked go.com" || return
    [ -n "$(row_beginning "asked go.com")" ] || fail "the question does not begin a row"
    keys Enter
    wait_cursor "go.com" || return
    keys s
    wait_for "Shell command: " || return
    text "echo shell"
    keys Enter
    # The PAUSE of go.com still stands above: wait for this command's own.
    wait_line "shell" || { fail "no row begins with the command's output"; return; }
    out=$(row_beginning "shell")
    wait_row $((out + 2)) "PAUSE" || return
    keys x
    wait_cursor "go.com" || return
    expect_eq "$(row 21)" "$last" "the last listing row, back again"
    keys q
    confirm "Quit, OK?: (yes or no) " || return
    wait_for "[exit 0]"
}

# The candidate block over a full listing: the bar, then rows that hold
# the candidates and nothing of the listing under them.
case_completion_block() {
    default_env
    local dir
    dir=$(fixture block)
    local i
    for ((i = 100; i < 220; i++)); do : >"$dir/f$i"; done
    : >"$dir/main.c"
    : >"$dir/make.txt"
    zo_in "$dir"
    wait_cursor ".." || return
    # .., _zorc, f100 to f219, main.c, make.txt: the listing reaches the
    # status line.
    wait_row 21 "f118         f139         f160         f181         f202" || return
    keys c
    wait_for "Copy to: " || return
    text ma
    keys Tab
    wait_for " Complement" || return
    wait_row 23 "Copy to: ma" || return
    local bar
    bar=$(row_beginning " Complement")
    [ -n "$bar" ] || { fail "no bar"; return; }
    expect_eq "$(row $((bar + 1)))" "main.c       make.txt" "the block's first row"
    local r
    for ((r = bar + 2; r < 22; r++)); do
        expect_eq "$(row "$r")" "" "block row $r"
    done
    # Every candidate of the folder: the block is full and stops at the
    # status line, each row a whole row of cells.
    keys C-a C-k Tab
    wait_row $((bar + 1)) "./           ../          _zorc        f100         f101         f102" || return
    expect_eq "$(row $((bar + 2)))" "f103         f104         f105         f106         f107         f108" \
        "the block's second row"
    expect_eq "$(row 21)" "f151         f152         f153         f154         f155         f156" \
        "the block's last row"
    case "$(row 22)" in " ../ ("* | " .. ("*) ;; *) fail "the status line is '$(row 22)'" ;; esac
    keys Escape
    wait_cursor ".." || return
    keys q
    confirm "Quit, OK?: (yes or no) " || return
    wait_for "[exit 0]"
}

all_cases+=(program_output completion_block)
