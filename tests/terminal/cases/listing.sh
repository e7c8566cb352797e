# Sourced by tests/terminal/run-all: folders of tens of thousands of files,
# listed whole up to the host's limit of 32,000 entries, and past it the
# header says how many the folder holds.

# DIR gets COUNT files f00001.txt and on.
many_files() {
    (cd "$1" && seq -f 'f%05g.txt' 1 "$2" | xargs touch)
}

case_thirty_thousand_files() {
    default_env
    local dir
    dir=$(fixture thirty)
    many_files "$dir" 30000
    zo_in "$dir"
    # .., _zorc and 30,000 files: 5,001 lines of 6 columns, 239 pages.
    wait_row 0 " [1/239] c:${dir,,}/*.*" || return
    wait_cursor ".." || return
    # The last name, position 30,001: column 5, list line 4,996, page 238.
    keys /
    wait_for "Find: " || return
    text f30000.txt
    keys Enter
    wait_cursor "f30000.txt" || return
    wait_row 0 " [238/239] c:${dir,,}/*.*" || return
    expect_eq "$(reverse_texts)" "f30000.txt" "the cursor cell"
}
all_cases+=(thirty_thousand_files)

case_past_the_host_limit() {
    default_env
    local dir
    dir=$(fixture past)
    many_files "$dir" 33000
    zo_in "$dir"
    # 32,000 of the 33,002 entries: 5,334 lines, 254 pages.
    wait_row 0 " [1/254] 32000 of 33002 c:${dir,,}/*.*" || return
    wait_cursor ".." || return
}
all_cases+=(past_the_host_limit)
