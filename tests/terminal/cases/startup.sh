# Sourced by tests/terminal/run-all: the banner, the two start-up errors and
# the first screen of a folder whose host names need aliases.

case_banner() {
    ENV=(PATH=/usr/bin:/bin TERM=xterm)  # no HOME, no _zorc: -h needs neither
    mkdir -p "$work/empty"
    zo_in "$work/empty" -h
    wait_for "[exit " || return
    expect_eq "$(row 0)" "Zorvan v.1.4 for FMR-CARD, PC98, ANSI terminal" "banner line 1"
    [ -n "$(row 1)" ] && [ "$(row 1)" != "[exit 0]" ] || fail "no rights line: '$(row 1)'"
    expect_eq "$(row 2)" "[exit 0]" "status after the banner"
}

case_no_home() {
    ENV=(PATH=/usr/bin:/bin TERM=xterm)
    local dir
    dir=$(fixture nohome)
    zo_in "$dir"
    wait_for "[exit " || return
    expect_eq "$(row 0)" "zo: HOME is not set" "message"
    expect_eq "$(row 1)" "[exit 255]" "status"
}

case_no_zorc() {
    default_env
    ENV[3]="HOME=$work/nozorc-home"
    mkdir -p "$work/nozorc" "$work/nozorc-home"
    zo_in "$work/nozorc"
    wait_for "[exit " || return
    expect_eq "$(row 0)" "zo: Not found \`_zorc'" "message"
    expect_eq "$(row 1)" "[exit 255]" "status"
}

case_first_screen() {
    default_env
    local dir
    dir=$(fixture first)
    echo hello >"$dir/a.txt"
    echo B >"$dir/ReadMe.TXT"
    touch "$dir/a very long name.txt" "$dir/\$(touch x)" "$dir/it's;here" "$dir/.profile"
    mkdir "$dir/Sub"
    zo_in "$dir"
    wait_row 0 " c:${dir,,}/*.*" || return
    expect_eq "$(row 1)" "../          a.txt        itsher~1     readme.txt   touchx~1" "listing row 1"
    expect_eq "$(row 2)" "_zorc        averyl~1.txt profil~1     sub/" "listing row 2"
    expect_eq "$(row 3)" "" "listing row 3"
    wait_cursor ".." || return
    expect_eq "$(reverse_texts)" "../" "the cursor cell"
    keys Escape
    confirm "Quit, OK?: (yes or no) " || return
    wait_for "[exit 0]"
}

all_cases+=(banner no_home no_zorc first_screen)

# The arguments as a Linux program takes them: --help and --version print
# and end with 0, an unknown option is refused with one line on standard
# error and 2, and "--" lets a folder begin with '-'.
case_options() {
    default_env
    local dir out status
    dir=$(fixture options)
    mkdir -p "$dir/-x"
    cp "$dir/_zorc" "$dir/-x/_zorc"
    cd "$dir" || return
    out=$(env -i "${ENV[@]}" "$zo" --help 2>/dev/null)
    status=$?
    expect_eq "$status" 0 "status of --help"
    expect_eq "$(head -n 1 <<<"$out")" "Usage: zo [FOLDER]" "first line of --help"
    out=$(env -i "${ENV[@]}" "$zo" --version 2>&1)
    expect_eq "$?:$(head -n 1 <<<"$out")" "0:Zorvan v.1.4 for FMR-CARD, PC98, ANSI terminal" "--version"
    local option
    for option in --bogus -x; do
        out=$(env -i "${ENV[@]}" "$zo" "$option" 2>&1 >/dev/null)
        status=$?
        expect_eq "$status" 2 "status of $option"
        expect_eq "$out" "zo: unknown option '$option' (zo --help shows the usage)" "standard error of $option"
    done
    cd - >/dev/null || return
    zo_in "$dir" -- -x
    wait_row 0 " c:${dir,,}/_x~1/*.*" || return
    expect_eq "$(row 1)" "../          _zorc" "the listing of -x"
    keys q
    confirm "Quit, OK?: (yes or no) " || return
    wait_for "[exit 0]"
}

all_cases+=(options)
