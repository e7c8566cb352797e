# Sourced by tests/terminal/run-all: an alias of the host form, once given,
# names the same host name for the rest of the run.

# A file swapped under an alias between the listing and a command: Delete
# on ab~1, which the user saw as "a b", must leave "a+b" alone; "a b" come
# back is ab~1 again.
case_alias_swapped() {
    default_env
    local dir
    dir=$(fixture swapped)
    echo old >"$dir/a b"
    zo_in "$dir"
    wait_cursor ".." || return
    expect_eq "$(row 1)" "../          _zorc        ab~1" "the listing"
    keys /
    wait_for "Find: " || return
    text ab
    keys Enter
    wait_cursor "ab~1" || return
    rm "$dir/a b"
    echo new >"$dir/a+b"
    keys d
    confirm "Delete, OK?: (yes or no) " || return
    wait_row 1 "../          _zorc        ab~2" || return
    expect_eq "$(cat "$dir/a+b" 2>&1)" "new" "a+b after Delete on ab~1"
    echo back >"$dir/a b"
    keys C-l
    wait_row 1 "../          _zorc        ab~1         ab~2" || return
    keys /
    wait_for "Find: " || return
    text ab
    keys Enter
    wait_cursor "ab~1" || return
    keys d
    confirm "Delete, OK?: (yes or no) " || return
    wait_row 1 "../          _zorc        ab~2" || return
    [ ! -e "$dir/a b" ] || fail "Delete on ab~1 left 'a b'"
    expect_eq "$(cat "$dir/a+b" 2>&1)" "new" "a+b after Delete on the returned ab~1"
    keys q
    confirm "Quit, OK?: (yes or no) " || return
    wait_for "[exit 0]"
}

# 10,000 names of one base: each listed under an alias of its own, and a
# command on one acts on that very file (each file holds its number).
case_alias_one_base() {
    default_env
    local dir
    dir=$(fixture onebase)
    printf 'view=cat >>../vl\n' >"$dir/_zorc"
    (cd "$dir" && perl -e 'for my $i (1 .. 10000) {
        open(my $f, ">", sprintf("same base %05d.txt", $i)) or die; print $f "number $i\n"; }')
    zo_in "$dir"
    wait_cursor ".." || return
    keys /
    wait_for "Find: " || return
    text sam
    keys Enter
    wait_cursor "sameba~1.txt" || return
    keys j j j j j j j j j
    wait_cursor "sameb~10.txt" || return
    keys v
    wait_until test -s "$work/vl" || return
    expect_eq "$(cat "$work/vl")" "number 10" "the file viewed as sameb~10.txt"
    keys q
    confirm "Quit, OK?: (yes or no) " || return
    wait_for "[exit 0]"
}

# Case twins: the listing's "readme" is the file readme, and a word typed
# as either spelling names that very file.
case_case_twins() {
    default_env
    local dir
    dir=$(fixture twins)
    echo upper >"$dir/README"
    echo lower >"$dir/readme"
    zo_in "$dir"
    wait_cursor ".." || return
    expect_eq "$(row 1)" "../          _zorc        readme       readme~1" "the listing"
    keys s
    wait_for "Shell command: " || return
    text "cat README"
    keys Enter
    wait_for "PAUSE" || return
    screen | grep -qx "upper" || fail "cat README did not show README's text"
    screen | grep -qx "lower" && fail "cat README showed readme's text"
    keys x
    wait_cursor ".." || return
    keys s
    wait_for "Shell command: " || return
    text "rm readme"
    keys Enter
    wait_until test ! -e "$dir/readme" || return
    expect_eq "$(cat "$dir/README" 2>&1)" "upper" "README after rm readme"
    wait_for "PAUSE" || return
    keys x
    wait_row 1 "../          _zorc        readme~1" || return
    keys q
    confirm "Quit, OK?: (yes or no) " || return
    wait_for "[exit 0]"
}

all_cases+=(alias_swapped alias_one_base case_twins)
