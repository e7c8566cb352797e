# Commands act on exactly the files the user chose: a listed program runs
# itself, never a namesake on PATH; the home directory put in for '~' and
# the folder of a drive word with a wildcard stay one quoted word, whatever
# they hold. Sourced by run-all.

# Enter on a listed program, and a command word that names a listed file,
# run that file although PATH holds a tool.com of its own.
case_listed_program() {
    default_env
    local dir bin=$work/pathbin
    dir=$(fixture listed)
    mkdir -p "$bin"
    printf '#!/bin/sh\necho path >>"%s/ran"\n' "$work" >"$bin/tool.com"
    printf '#!/bin/sh\necho "listed $*" >>"%s/ran"\n' "$work" >"$dir/tool.com"
    printf '#!/bin/sh\necho "alias $*" >>"%s/ran"\n' "$work" >"$dir/my tool.com"
    chmod +x "$bin/tool.com" "$dir/tool.com" "$dir/my tool.com"
    ENV[0]="PATH=$bin:/usr/bin:/bin"
    rm -f "$work/ran"
    zo_in "$dir"
    wait_cursor ".." || return
    keys /
    wait_for "Find: " || return
    text tool
    keys Enter
    wait_cursor "tool.com" || return
    keys Enter
    wait_for "PAUSE" || return
    keys x
    wait_cursor "tool.com" || return
    keys /
    wait_for "Find: " || return
    text myt
    keys Enter
    wait_cursor "mytool~1.com" || return
    keys Enter
    wait_for "PAUSE" || return
    keys x
    wait_cursor "mytool~1.com" || return
    keys s
    wait_for "Shell command: " || return
    text "tool.com one; mytool~1.com two"
    keys Enter
    wait_for "PAUSE" || return
    keys x
    wait_cursor "mytool~1.com" || return
    expect_eq "$(cat "$work/ran" 2>&1)" "$(printf 'listed \nalias \nlisted one\nalias two')" "programs run"
    keys q
    confirm "Quit, OK?: (yes or no) " || return
    wait_for "[exit 0]"
}

copied_or_asked() {
    [ -e "$1" ] || screen | grep -qF "File exists! OK?!: (yes or no)"
}

# HOME with a blank, then with shell syntax in its name: '~' gives one
# quoted word in both, and nothing in the name runs.
case_home_one_word() {
    local home
    for home in "$work/My Home" "$work/\$(touch pwned)"; do
        default_env
        ENV[3]="HOME=$home"
        local dir
        dir=$(fixture homeword)
        rm -rf "$home"
        mkdir -p "$home"
        echo "note at home" >"$home/note.txt"
        echo alpha >"$dir/a.txt"
        zo_in "$dir"
        wait_cursor ".." || return
        keys s
        wait_for "Shell command: " || return
        text "cat ~/note.txt"
        keys Enter
        wait_for "PAUSE" || return
        screen | grep -qx "note at home" || fail "cat ~/note.txt with HOME '$home' showed nothing"
        keys x
        wait_cursor ".." || return
        keys j j
        wait_cursor "a.txt" || return
        keys c
        wait_for "Copy to: " || return
        text "~/"
        keys Enter
        wait_until copied_or_asked "$home/a.txt" || return
        if [ ! -e "$home/a.txt" ]; then
            text yes
            keys Enter
            wait_until test -e "$home/a.txt" || return
        fi
        keys q
        confirm "Quit, OK?: (yes or no) " || return
        wait_for "[exit 0]" || return
        expect_eq "$(find "$work" -name pwned)" "" "files made by HOME '$home'"
    done
}

# A drive word with a wildcard: its folder quoted (here one named with
# shell syntax), the wildcard expanded by the shell; *.* is every name.
case_drive_wildcard() {
    default_env
    local dir
    dir=$(fixture wild)
    mkdir -p "$dir/\$(touch made)"
    echo one >"$dir/\$(touch made)/a.txt"
    echo two >"$dir/\$(touch made)/b.txt"
    echo three >"$dir/\$(touch made)/c"
    zo_in "$dir"
    wait_cursor ".." || return
    local pattern expected
    for pattern in "*.txt|one two" "*.*|one two three"; do
        expected=${pattern#*|}
        pattern=${pattern%|*}
        keys s
        wait_for "Shell command: " || return
        text "cat c:${dir,,}/touchm~1/$pattern | tr '\\n' ' '; echo '[end]'"
        keys Enter
        wait_line "$expected [end]" || fail "cat of $pattern: $(screen | grep -F '[end]')"
        wait_for "PAUSE" || return
        keys x
        wait_cursor ".." || return
    done
    expect_eq "$(find "$work" -name made)" "" "files made by a folder name"
    keys q
    confirm "Quit, OK?: (yes or no) " || return
    wait_for "[exit 0]"
}

# Enter names one file: with entries marked, a file without association
# is viewed alone.
case_enter_views_alone() {
    default_env
    local dir
    dir=$(fixture alone)
    printf 'view=echo >>%s/viewed\n' "$work" >"$dir/_zorc"
    touch "$dir/a.txt" "$dir/b.txt" "$dir/c.txt"
    rm -f "$work/viewed"
    zo_in "$dir"
    wait_cursor ".." || return
    keys j j m m
    wait_for "b.txt#" || return
    wait_cursor "c.txt" || return
    keys Enter
    wait_until test -s "$work/viewed" || return
    expect_eq "$(cat "$work/viewed")" "c.txt" "what Enter viewed"
    keys q
    confirm "Quit, OK?: (yes or no) " || return
    wait_for "[exit 0]"
}

all_cases+=(listed_program home_one_word drive_wildcard enter_views_alone)
