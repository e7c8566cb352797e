# Japanese text on zo-pc98, as a PC-98 user types it: the bytes of each
# character put into the BIOS's key buffer as an input method does, host
# names in Japanese (DOSBox-X shows the fixture's UTF-8 names to DOS in
# code page 932, Shift JIS). The commands zo runs receive whole
# characters, Tab after a word with a 5Ch trail byte completes it once,
# and the prompt row, read from the text screen, starts with the prompt
# text. Also: zo-pc98 leaves the console's colour as the user set it.
[ "$MACHINE" = pc98 ] || return 0

# TEXT (UTF-8) as the Shift JIS bytes DOS has.
sjis() { printf '%s' "$1" | iconv -f UTF-8 -t CP932; }
# Keys (UTF-8, printf %b escapes) as Shift JIS for case_keys, whose own %b
# must not take a 5Ch trail byte for the start of an escape.
sjis_keys() { printf '%b' "$1" | iconv -f UTF-8 -t CP932 | LC_ALL=C sed 's/\\/\\\\/g'; }

japanese_case() {
    case_env HOME 'C:\'
    case_file 'C:\_ZORC' 'view=rec\r\n'
    case_recorder rec
    case_file 'C:\ソフト.DOC' 'x'
    case_file 'C:\予定表.TXT' 'x'
    case_file 'C:\資料\ソース.C' 'x'
}

# Keys typed at "Shell command: " after "rec " (then Enter, and x for PAUSE)
# | the line the recorder receives.
while IFS='|' read -r keys expected what; do
    case_begin "Japanese at the prompt: $what"
    japanese_case
    case_keys "srec $(sjis_keys "$keys")\r"
    case_step 'x'
    dos_run
    expect_commands "rec $(sjis "$expected")"
    case_end
done <<'TABLE'
ab漢字\b|ab漢|Backspace after a kanji
ab漢字\001\006\006\006\006\006\006\004|ab字|Ctrl-D on a kanji
ab漢字\001\006\006\006\006\006\006\006X|ab漢X字|Ctrl-F over a kanji, then a letter
ab漢字\002\013|ab漢|Ctrl-B, then Ctrl-K
ソ\t|ソフト.doc|Tab after ソ
予\t|予定表.txt|Tab after 予
資料/ソ\t|資料/ソース.c|Tab after 資料/ソ
TABLE

# zo-ansi on the PC-98 takes DOS's lead-byte table, Shift JIS there.
for program in zo-pc98 zo-ansi; do
    case_begin "Japanese at the prompt: $program's row starts with the prompt text, also scrolled"
    japanese_case
    case_program "$program"
    case_keys "/$(sjis_keys 表)"
    case_step "$(sjis_keys 漢字)"
    case_step "$(sjis_keys "$(printf '漢%.0s' $(seq 1 38))")"
    case_step '\001'
    dos_run
    screen_at 1
    expect_screen_row 23 "Find: 表"
    expect_screen_cursor 8 23
    screen_at 2
    expect_screen_row 23 "Find: 表漢字"
    expect_screen_cursor 12 23
    # "Find: " and 41 characters take 88 cells: the window starts after
    # "Find: " and the first two of them, 78 cells shown.
    screen_at 3
    expect_screen_row 23 "字$(printf '漢%.0s' $(seq 1 38))"
    expect_screen_cursor 78 23
    # From the start: "Find: " and 36 characters, the 37th would reach the
    # last column.
    screen_at 4
    expect_screen_row 23 "Find: 表漢字$(printf '漢%.0s' $(seq 1 33))"
    case_end
done

# A kanji typed at the listing is one key bound to nothing: プ (83h 76h, a
# 'v'), ソフト (a 't' among its bytes) and ア (an 'A') run nothing and
# open no prompt (without a template for term and archive, a stray letter
# would show "No command in _zorc"); ア ends PAUSE and types nothing.
for program in zo-pc98 zo-ansi; do
    case_begin "a kanji at the listing and at PAUSE is one key that does nothing: $program"
    japanese_case
    case_program "$program"
    case_keys "$(sjis_keys プソフトア)"
    case_step 'srec 1\r'
    case_step "$(sjis_keys ア)"
    dos_run
    expect_commands "rec 1"
    screen_at 1
    expect_screen_row 23 ""
    expect_screen_row_begins 0 " c:/*.*"
    screen_at 2
    expect_screen_row 23 "PAUSE"
    screen_at 3
    expect_screen_row 23 ""
    expect_screen_row_begins 0 " c:/*.*"
    case_end
done

# The user's colour (ESC [ 32 m: green, attribute 81h) before zo, then
# Quit: DIR after zo still prints in green.
case_begin "zo-pc98 leaves the console's colour as the user set it"
japanese_case
printf '\033[32m' >"$CASE_DIR/d/GREEN.TXT"
case_before 'TYPE D:\GREEN.TXT'
case_after 'DIR C:\ >NUL'
case_keys 'qyes\r'
dos_run
expect_status 0
attribute=$(cat "$CASE_DIR/attribute-end.txt" 2>/dev/null)
[ "$attribute" = 81 ] || fail "the console's attribute after zo is '$attribute', expected 81"
case_end

# Names that end in a lead byte, on a floppy image (DOSBox-X's host
# folders cannot carry them): the byte shows as '?', so the kind, the mark
# and the status line's blank after the name are drawn.
case_begin "names ending in a lead byte show their kind, mark and status"
japanese_case
"$REPO_DIR/tests/tools/fatimage.py" "$CASE_DIR/d/LEAD.IMG" "$(printf 'DIR\x8a/')" \
    "$(printf 'ABCDEFG\x88')" "$(printf 'AB\x81.TXT')" || fail "no floppy image"
case_before 'IMGMOUNT E D:\LEAD.IMG -t floppy >NUL'
case_args 'e:/'
case_keys 'j'
case_step ' j'
dos_run
screen_at 1
expect_screen_row 1 "../          abcdefg?     ab?.txt      dir?/"
expect_screen_row_begins 22 " abcdefg? (0) 14:00 Mar.5,2001"
screen_at 2
expect_screen_row 1 "../          abcdefg?#    ab?.txt      dir?/"
expect_cursor_cell 3 0
expect_screen_row_begins 22 " dir? (0) 14:00 Mar.5,2001"
case_end
