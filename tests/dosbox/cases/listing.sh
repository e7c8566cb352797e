# The first screen of zo-ansi.com in DOSBox, cell by cell: host names in
# any case listed as DOS gives them (small letters here), the kind and mark
# characters, the order, the reverse-video header, cursor cell and status
# line. Every check looks at the screen before zo's final clear.

# C:\LIST as the host holds it. In display order, column-major on 3 lines:
#   0 !first   1 ..        2 abcdefgh.txt   3 docs/       4 longfi~1.tex
#   5 mixed.doc 6 notes.txt 7 readme.txt    8 run.bat     9 setup.exe*
#  10 src/     11 tool.com* 12 tools.com/
listing_case() {
    case_env HOME 'C:\'
    case_file 'C:\_ZORC' 'view=rec\r\n'
    case_dated_file 'C:\LIST\!first' 5 '1993-12-24 12:00'
    case_dated_file 'C:\LIST\README.TXT' 1234 '1994-03-05 14:07'
    case_dated_file 'C:\LIST\notes.txt' 77 '1994-11-30 09:05'
    case_dated_file 'C:\LIST\Mixed.Doc' 2048 '1994-01-02 23:59'
    case_dated_file 'C:\LIST\SETUP.EXE' 23412 '1994-02-11 09:30'
    case_dated_file 'C:\LIST\tool.com' 4870 '1994-02-11 09:31'
    case_dated_file 'C:\LIST\RUN.BAT' 96 '1994-01-19 16:05'
    case_dated_file 'C:\LIST\abcdefgh.txt' 1 '1980-01-01 00:00'
    case_dated_file 'C:\LIST\longfilename.text' 10 '1994-03-01 10:15'
    case_dir 'C:\LIST\SRC'
    case_dir 'C:\LIST\docs'
    case_dir 'C:\LIST\tools.com'
    case_args 'c:\list'
}

LISTING_ROW1='!first       docs/        notes.txt    setup.exe*   tools.com/'
LISTING_ROW2='../          longfi~1.tex readme.txt   src/'
LISTING_ROW3='abcdefgh.txt mixed.doc    run.bat      tool.com*'

case_begin "the first screen: header, cells of every kind, cursor and status line"
listing_case
dos_run
screen_before_end
expect_screen_row 0 " c:/list/*.*"
expect_screen_reverse 0 0 80
expect_screen_row 1 "$LISTING_ROW1"
expect_screen_row 2 "$LISTING_ROW2"
expect_screen_row 3 "$LISTING_ROW3"
for row in $(seq 4 21) 23; do expect_screen_row "$row" ""; done
expect_cursor_cell 0 0
expect_screen_row 22 " !first (5) 12:00 Dec.24,1993"
expect_screen_reverse 22 0 80
case_end

# The cursor moved onto a file: its status line, the cell it left drawn
# again in normal video and the rest of the listing untouched.
while IFS='|' read -r keys column line status what; do
    case_begin "the status line of $what"
    listing_case
    case_keys "$keys"
    dos_run
    screen_before_end
    expect_screen_row 1 "$LISTING_ROW1"
    expect_screen_row 2 "$LISTING_ROW2"
    expect_screen_row 3 "$LISTING_ROW3"
    expect_cursor_cell "$column" "$line"
    expect_screen_row 22 "$status"
    expect_screen_reverse 22 0 80
    case_end
done <<'TABLE'
llj|2|1| readme.txt (1234) 14:07 Mar.5,1994|a file with a known size and date
ljj|1|2| mixed.doc (2048) 23:59 Jan.2,1994|a file named in mixed case on the host
jj|0|2| abcdefgh.txt (1) 00:00 Jan.1,1980|a 12-character name dated at the start of DOS time
lljj|2|2| run.bat (96) 16:05 Jan.19,1994|a batch file, which is no program
TABLE

# The header of a root directory has no second /. DOSBox lists a ".." of
# its own there; a pattern that matches nothing leaves zo's made-up one,
# undated.
while IFS='|' read -r keys header row1 status what; do
    case_begin "$what"
    case_env HOME 'C:\'
    case_file 'C:\_ZORC' 'view=rec\r\n'
    case_dated_file 'C:\AUTOEXEC.BAT' 30 '1993-12-24 12:02'
    case_dir 'C:\DOS'
    case_keys "$keys"
    dos_run
    screen_before_end
    expect_screen_row 0 "$header"
    expect_screen_row 1 "$row1"
    expect_screen_row 2 ""
    expect_cursor_cell 0 0
    [ -n "$status" ] && expect_screen_row 22 "$status"
    case_end
done <<'TABLE'
| c:/*.*|../          _zorc        autoexec.bat dos/||a root directory: the header without a second /
p*.xyz\r| c:/*.xyz|../| .. (0) 00:00 ---.0,0|a pattern that matches nothing: only the made-up ..
TABLE

# TERM=vt300: 40 columns of 19 rows, 3 listing columns of 16 lines, the
# status line on row 17.
case_begin "TERM=vt300 lays the listing out on 40 columns and 19 rows"
listing_case
case_env TERM vt300
case_keys 'jjjjj'
dos_run
screen_before_end
expect_screen_row 0 " c:/list/*.*"
expect_screen_reverse 0 0 40
expect_screen_row 1 '!first       mixed.doc    src/'
expect_screen_row 2 '../          notes.txt    tool.com*'
expect_screen_row 3 'abcdefgh.txt readme.txt   tools.com/'
expect_screen_row 4 'docs/        run.bat'
expect_screen_row 5 'longfi~1.tex setup.exe*'
expect_cursor_cell 1 0 16
expect_screen_row 17 " mixed.doc (2048) 23:59 Jan.2,1994"
expect_screen_reverse 17 0 40
expect_screen_row 18 ""
case_end

# 130 files and ".." need 22 lines of 6 columns: two pages of 21 lines.
# Ctrl-D shows the second, whose one line holds positions 21, 43, 65, 87
# and 109 (f020 ... f108: ".." comes first).
while IFS='|' read -r keys header row1 what; do
    case_begin "$what"
    case_env HOME 'C:\'
    case_file 'C:\_ZORC' 'view=rec\r\n'
    for n in $(seq 0 129); do case_file "C:\\MANY\\F$(printf %03d "$n")" ''; done
    case_args 'c:/many'
    case_keys "$keys"
    dos_run
    screen_before_end
    expect_screen_row 0 "$header"
    expect_screen_reverse 0 0 80
    expect_screen_row 1 "$row1"
    expect_cursor_cell 0 0
    case_end
done <<'TABLE'
| [1/2] c:/many/*.*|../          f021         f043         f065         f087         f109|the first of two pages: the page indicator in the header
\004| [2/2] c:/many/*.*|f020         f042         f064         f086         f108|Ctrl-D shows the second page
TABLE

# A folder of 799 files and ".." fills 800 entries: 134 lines of 6 columns,
# 7 pages, all of them listed. Find reaches the last name (position 799:
# column 5, line 129, page 7's line 3) and View runs on it.
many_files() {
    local dir=$1 count=$2
    case_dir "C:\\$dir"
    (cd "$(host_path "C:\\$dir")" && seq -f 'F%04g' 1 "$count" | xargs touch)
}

while IFS='|' read -r keys header column line status commands what; do
    case_begin "$what"
    case_env HOME 'C:\'
    case_file 'C:\_ZORC' 'view=rec\r\n'
    case_recorder rec
    many_files BIG 799
    case_args 'c:/big'
    case_keys "$keys"
    dos_run
    screen_before_end
    expect_screen_row 0 "$header"
    expect_cursor_cell "$column" "$line"
    expect_screen_row_begins 22 "$status"
    expect_commands ${commands:+"$commands"}
    case_end
done <<'TABLE'
| [1/7] c:/big/*.*|0|0| .. (||800 entries are listed whole on seven pages
/f0799\rv| [7/7] c:/big/*.*|5|3| f0799 (0)|rec f0799|Find reaches the 800th entry and View runs on it
TABLE

# The same 799 files on a FAT disk (an image DOSBox mounts as A:), created
# in a shuffled order, which find first/next gives back as it is: zo lists
# them sorted all the same. Its first page holds lines 0 to 20 of the 134
# of 6 columns; line L shows positions L, L + 134, ... L + 670.
case_begin "a folder on a FAT disk whose directory order is shuffled is listed sorted"
case_env HOME 'C:\'
case_file 'C:\_ZORC' 'view=rec\r\n'
mapfile -t shuffled_names < <(seq -f 'F%04g.TXT' 1 799 | shuffled 30)
case_image_files 'A:\BIG' "${shuffled_names[@]}"
case_args 'a:/big'
dos_run
screen_before_end
expect_screen_row 0 " [1/7] a:/big/*.*"
for line in $(seq 0 20); do
    row=""
    for position in $(seq "$line" 134 $((line + 670))); do
        if [ "$position" -eq 0 ]; then cell="../"; else cell=$(printf 'f%04d.txt' "$position"); fi
        row+=$(printf '%-13s' "$cell")
    done
    expect_screen_row $((line + 1)) "${row%"${row##*[! ]}"}"
done
expect_cursor_cell 0 0
case_end

# 5,000 files: the table holds 900 of the 5,001 entries, and the first
# screen says so.
case_begin "a folder of 5,000 files says how many entries it holds"
case_env HOME 'C:\'
case_file 'C:\_ZORC' 'view=rec\r\n'
many_files HUGE 5000
case_args 'c:/huge'
dos_run
screen_before_end
expect_screen_row 0 " [1/8] 900 of 5001 c:/huge/*.*"
expect_screen_reverse 0 0 80
expect_cursor_cell 0 0
case_end
