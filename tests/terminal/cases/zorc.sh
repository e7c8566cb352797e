# Sourced by tests/terminal/run-all: _zorc on the host keeps a template and
# an association command as written, up to 100 characters, and takes a key
# only at the start of a line.

# FILE holds at least COUNT lines.
lines_at_least() { [ -e "$1" ] && [ "$(wc -l <"$1")" -ge "$2" ]; }

case_templates_as_written() {
    default_env
    local dir bin
    dir=$(fixture templates)
    # A program whose path alone is longer than DOS's 12 characters.
    bin=$work/a-folder-with-a-long-name/bin
    mkdir -p "$bin"
    printf '#!/bin/sh\nprintf "%%s|" "$(basename "$0")" "$@" >>"%s/args"; echo >>"%s/args"\n' \
        "$work" "$work" >"$bin/lg"
    chmod +x "$bin/lg"
    ln -sf lg "$bin/LgUpper"
    local long="$bin/LgUpper --Long-Option=1"
    [ ${#long} -ge 40 ] || fail "the long template has only ${#long} characters"
    printf 'view=lg -aP -R\n  edit=%s\nview2=lg --x edit=here\next=\nTXT lg -T a\n' "$long" >"$dir/_zorc"
    echo a >"$dir/a.txt"
    ENV[0]="PATH=$bin:/usr/bin:/bin"
    rm -f "$work/args"
    zo_in "$dir"
    wait_cursor ".." || return
    keys j j
    wait_cursor "a.txt" || return
    keys v
    wait_until test -s "$work/args" || return
    keys o
    wait_until lines_at_least "$work/args" 2 || return
    keys C-v
    wait_until lines_at_least "$work/args" 3 || return
    keys Enter
    wait_for "PAUSE" || return
    keys x
    wait_cursor "a.txt" || return
    expect_eq "$(cat "$work/args")" "$(printf '%s\n' 'lg|-aP|-R|a.txt|' 'LgUpper|--Long-Option=1|a.txt|' \
        'lg|--x|edit=here|a.txt|' 'lg|-T|a|a.txt|')" "the arguments the programs got"
    keys q
    confirm "Quit, OK?: (yes or no) " || return
    wait_for "[exit 0]"
}

all_cases+=(templates_as_written)
