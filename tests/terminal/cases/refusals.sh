# Sourced by tests/terminal/run-all: a change of directory the host refuses
# says why on the bottom row, and the listing stays; a command the shell
# cannot find is followed by PAUSE, so that the shell's message can be read.

# A folder of mode 000 entered by a user who is not root (nobody, when the
# tests run as root): Enter and Find say "Permission denied".
case_refused_folder() {
    local dir
    dir=$(mktemp -d /tmp/zopXXXXX)
    chmod 755 "$dir"
    printf 'view=cat\n' >"$dir/_zorc"
    mkdir "$dir/locked"
    chmod 000 "$dir/locked"
    local as=()
    [ "$(id -u)" -eq 0 ] && as=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    ENV=(PATH=/usr/bin:/bin TERM=xterm LANG=C.UTF-8 "HOME=$dir")
    start_in "$dir" "${as[@]}" "$zo"
    wait_cursor ".." || { rm -rf "$dir"; return; }
    keys j j
    wait_cursor "locked" || { rm -rf "$dir"; return; }
    keys Enter
    wait_row 23 " locked: Permission denied"
    expect_eq "$(row 0)" " c:${dir,,}/*.*" "the header after Enter"
    wait_cursor "locked"
    keys /
    wait_for "Find: "
    text locked
    keys Enter
    wait_row 23 " locked: Permission denied"
    expect_eq "$(row 0)" " c:${dir,,}/*.*" "the header after Find"
    keys q
    confirm "Quit, OK?: (yes or no) "
    wait_for "[exit 0]"
    chmod 755 "$dir/locked"
    rm -rf "$dir"
}

# A folder whose DOS path would pass 63 characters is not entered.
case_too_deep() {
    default_env
    local dir rel
    dir=$(fixture deep)
    rel=${dir#/}
    while ((${#rel} + 9 <= 63)); do
        dir=$dir/abcdefgh
        rel=${dir#/}
    done
    mkdir -p "$dir/deeper12"
    cp "$work/deep/_zorc" "$dir/_zorc"
    zo_in "$dir"
    wait_cursor ".." || return
    keys j j
    wait_cursor "deeper12" || return
    keys Enter
    wait_row 23 " deeper12: Path too deep for zo" || return
    wait_cursor "deeper12" || return
    keys q
    confirm "Quit, OK?: (yes or no) " || return
    wait_for "[exit 0]" || return
    # Started in it: zo starts in the folder above, and says why, the path
    # cut at its beginning to fit the row.
    zo_in "$dir/deeper12"
    wait_cursor ".." || return
    expect_eq "$(row 0)" " c:${dir,,}/*.*" "the header when started too deep"
    [[ "$(row 23)" == " ..."*"/abcdefgh/deeper12: Path too deep for zo" ]] ||
        fail "the bottom row when started too deep: '$(row 23)'"
    keys q
    confirm "Quit, OK?: (yes or no) " || return
    wait_for "[exit 0]"
}

# A start directory that cannot be reached: zo starts where it was, and
# the first screen says why.
case_start_refused() {
    default_env
    local dir
    dir=$(fixture startref)
    zo_in "$dir" /no-such-folder-for-zo
    wait_row 23 " /no-such-folder-for-zo: No such file or directory" || return
    expect_eq "$(row 0)" " c:${dir,,}/*.*" "the header"
    keys q
    confirm "Quit, OK?: (yes or no) " || return
    wait_for "[exit 0]"
}

# An editor that is not installed: the shell's "not found" stays on the
# screen under PAUSE until a key.
case_missing_program() {
    default_env
    local dir
    dir=$(fixture missing)
    printf 'edit=no-such-editor-for-zo\nterm=no-such-shell-for-zo\n' >"$dir/_zorc"
    zo_in "$dir"
    wait_cursor ".." || return
    keys j
    wait_cursor "_zorc" || return
    local key program
    for key in o t; do
        program=no-such-editor-for-zo
        [ $key = t ] && program=no-such-shell-for-zo
        keys "$key"
        # Each run's own message, then the PAUSE below it.
        wait_for "$program: not found" || return
        screen | grep -A2 "$program: not found" | grep -qx PAUSE || fail "no PAUSE after $key"
        keys x
        wait_cursor "_zorc" || return
    done
    keys q
    confirm "Quit, OK?: (yes or no) " || return
    wait_for "[exit 0]"
}

all_cases+=(refused_folder too_deep start_refused missing_program)
