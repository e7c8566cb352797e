# The host program as a Linux terminal program: the cursor stays on the
# file the user chose, Ctrl-C ends a series, a Linux HOME names drive C:,
# the alternate screen, ".." from a removed folder, and the candidates of
# Tab on a short terminal. Sourced by run-all.

# A viewer that writes a.txt, which sorts before the cursor's c.txt: the
# cursor stays on c.txt, and Delete removes c.txt.
case_cursor_stays() {
    default_env
    local dir
    dir=$(fixture cursorstay)
    printf 'view=touch a.txt\nremove=rm\n' >"$dir/_zorc"
    echo b >"$dir/b.txt"
    echo c >"$dir/c.txt"
    echo d >"$dir/d.txt"
    zo_in "$dir"
    wait_cursor ".." || return
    keys j j j
    wait_cursor "c.txt" || return
    keys v
    wait_row 1 "../          _zorc        a.txt        b.txt        c.txt        d.txt" || return
    wait_cursor "c.txt" || return
    keys d
    confirm "Delete, OK?: (yes or no) " || return
    wait_until test ! -e "$dir/c.txt" || return
    [ -e "$dir/b.txt" ] || fail "b.txt was removed"
    keys q
    confirm "Quit, OK?: (yes or no) " || return
    wait_for "[exit 0]"
}

# Five marked files copied by a slow copy; Ctrl-C while the second one
# runs ends the series after it, whether the copy dies of the SIGINT or
# ignores it: three files stay uncopied, and zo goes on.
case_series_interrupt() {
    local script
    for script in 'cp "$1" "$2"; sleep 3' "trap '' INT; cp \"\$1\" \"\$2\"; sleep 3"; do
        default_env
        local dir bin=$work/slowbin
        dir=$(fixture series)
        rm -rf "$dir/dest" "$bin"
        mkdir -p "$dir/dest" "$bin"
        printf '#!/bin/sh\n%s\n' "$script" >"$bin/slowcp"
        chmod +x "$bin/slowcp"
        ENV[0]="PATH=$bin:/usr/bin:/bin"
        printf 'copy=slowcp\n' >"$dir/_zorc"
        local f
        for f in 1 2 3 4 5; do echo "$f" >"$dir/f$f.txt"; done
        zo_in "$dir"
        wait_cursor ".." || return
        keys j j j m m m m m
        wait_for "f5.txt#" || return
        keys c
        wait_for "Copy to: " || return
        text dest
        keys Enter
        wait_until test -e "$dir/dest/f2.txt" || return
        keys C-c
        wait_cursor ".." || return
        sleep 4  # long enough for a third copy to have begun
        expect_eq "$(ls "$dir/dest" | tr '\n' ' ')" "f1.txt f2.txt " "copied by '$script'"
        keys q
        confirm "Quit, OK?: (yes or no) " || return
        wait_for "[exit 0]" || return
    done
}

# HOME without a drive letter, started on another drive: _zorc is found in
# HOME, and Find and Tab reach HOME from there.
case_linux_home() {
    default_env
    local home=$work/lhome usb=$work/usb
    mkdir -p "$home/inner" "$usb"
    printf 'view=cat\n' >"$home/_zorc"
    echo note >"$home/note.txt"
    echo there >"$usb/u.txt"
    ENV[3]="HOME=$home"
    ENV+=("ZO_DRIVE_D=$usb")
    zo_in "$work" d:
    wait_row 0 " d:/*.*" || return
    wait_row 1 "../          u.txt" || return
    keys /
    wait_for "Find: " || return
    text "~/"
    keys Tab
    wait_for "note.txt" || return
    expect_eq "$(row 11)" " Complement" "the bar"
    keys C-a C-k
    text "~"
    keys Enter
    wait_row 0 " c:${home,,}/*.*" || return
    keys q
    confirm "Quit, OK?: (yes or no) " || return
    wait_for "[exit 0]"
}

# The shell's output before zo is back after Quit, with the program's
# output and PAUSE below it, and the next line starts at column 0.
case_alternate_screen() {
    default_env
    local dir
    dir=$(fixture alternate)
    start_in "$dir" sh -c 'echo printed before zo; exec "$0"' "$zo"
    wait_cursor ".." || return
    expect_eq "$(screen | grep -c 'printed before zo')" 0 "the shell's output while zo draws"
    keys s
    wait_for "Shell command: " || return
    text "echo from the command"
    keys Enter
    wait_for "PAUSE" || return
    expect_eq "$(row 0)" "printed before zo" "the first row while the command's output shows"
    keys x
    wait_cursor ".." || return
    keys q
    confirm "Quit, OK?: (yes or no) " || return
    wait_for "[exit 0]" || return
    expect_eq "$(screen | grep -v '^$' | tr '\n' '|')" "printed before zo|from the command|PAUSE|[exit 0]|" \
        "the screen after Quit"
}

# ".." in a folder removed from outside: its parent; with the parent
# removed too, the nearest folder above that is still there.
case_dotdot_removed() {
    default_env
    local removed lands
    for removed in "a/b/c|a/b" "a/b|a"; do
        lands=${removed#*|}
        removed=${removed%|*}
        rm -rf "$work/gone"
        mkdir -p "$work/gone/a/b/c" "$work/home"
        printf 'view=cat\n' >"$work/home/_zorc"
        zo_in "$work/gone/a/b/c"
        wait_row 0 " c:${work,,}/gone/a/b/c/*.*" || return
        rm -rf "$work/gone/$removed"
        keys Enter
        wait_row 0 " c:${work,,}/gone/$lands/*.*" || return
        keys q
        confirm "Quit, OK?: (yes or no) " || return
        wait_for "[exit 0]" || return
    done
}

# A terminal of 12 rows shows the candidates from its listing's first row.
case_short_terminal_tab() {
    default_env
    local dir
    dir=$(fixture shorttab)
    touch "$dir/alpha.txt" "$dir/beta.txt" "$dir/gamma.txt"
    local pane_rows=12
    zo_in "$dir"
    wait_status 10 ".." || return
    keys c
    wait_for "Copy to: " || return
    keys Tab
    wait_row 1 " Complement" || return
    expect_eq "$(row 2)" "./           ../          _zorc        alpha.txt    beta.txt     gamma.txt" \
        "the candidates"
    expect_eq "$(row 3)" "" "the row under them"
    keys Escape
    wait_row 1 "../          _zorc        alpha.txt    beta.txt     gamma.txt" || return
    keys q
    confirm "Quit, OK?: (yes or no) " || return
    wait_for "[exit 0]"
}

# Shell commands with a '~', a drive path or an alias next to an operator:
# a COMSPEC stand-in records the line the shell receives, then runs it.
case_operator_lines() {
    default_env
    local dir home=$work/My Home
    dir=$(fixture operators)
    mkdir -p "$home"
    echo "long one" >"$dir/a very long name.txt"
    ENV[3]="HOME=$home"
    printf '#!/bin/sh\nprintf "%%s\\n" "$2" >>"%s/lines"\nexec /bin/sh -c "$2"\n' "$work" >"$work/record.sh"
    chmod +x "$work/record.sh"
    ENV+=("COMSPEC=$work/record.sh")
    rm -f "$work/lines"
    zo_in "$dir"
    wait_cursor ".." || return
    local typed
    for typed in 'ls -d ~; echo hi' 'ls c:/tmp|wc -l' 'cd ~&&pwd' 'wc -c averyl~1.txt|cat' 'wc -c <averyl~1.txt' \
        'echo ~/x; ls -d ~'; do
        keys s
        wait_for "Shell command: " || return
        text "$typed"
        keys Enter
        wait_for "PAUSE" || return
        keys x
        wait_cursor ".." || return
    done
    local q="'$home'"
    expect_eq "$(cat "$work/lines")" "$(printf '%s\n' "ls -d $q; echo hi" "ls '/tmp'|wc -l" "cd $q&&pwd" \
        "wc -c 'a very long name.txt'|cat" "wc -c <'a very long name.txt'" "echo '$home/x'; ls -d $q")" \
        "the lines the shell received"
    keys q
    confirm "Quit, OK?: (yes or no) " || return
    wait_for "[exit 0]"
}

# The terminal's cursor: hidden at the listing, shown at a prompt, while a
# program runs and after zo has ended (tmux's cursor flag).
cursor_flag() { tmx display-message -p -t zo '#{cursor_flag}'; }
cursor_is() { [ "$(cursor_flag)" = "$1" ]; }

case_cursor_shown() {
    default_env
    local dir
    dir=$(fixture cursorflag)
    zo_in "$dir"
    wait_cursor ".." || return
    wait_until cursor_is 0 || return
    keys s
    wait_for "Shell command: " || return
    wait_until cursor_is 1 || return
    text 'echo ru""nning; sleep 2'
    keys Enter
    wait_for "running" || return
    expect_eq "$(cursor_flag)" 1 "the cursor flag while a program runs"
    wait_for "PAUSE" || return
    keys x
    wait_cursor ".." || return
    wait_until cursor_is 0 || return
    keys q
    confirm "Quit, OK?: (yes or no) " || return
    wait_for "[exit 0]" || return
    wait_until cursor_is 1
}

all_cases+=(operator_lines cursor_stays series_interrupt linux_home alternate_screen dotdot_removed short_terminal_tab cursor_shown)
