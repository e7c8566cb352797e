# Start-up as a user at the DOS prompt sees it: the banner, the missing HOME,
# and the command tail split into words.

BANNER="Zorvan v.1.4 for FMR-CARD, PC98, ANSI terminal"

# -h prints the two banner lines and ends with 0, on every console build (the
# banner uses no console service, so DOSBox runs them all), HOME unset.
for program in zo-ansi zo-pc98 zo-fmr; do
    case_begin "$program -h prints the banner and ends with 0"
    case_program "$program"
    case_args -h
    dos_run
    expect_status 0
    expect_output_line 1 "$BANNER"
    [ "$(wc -l <<<"$OUTPUT")" -eq 2 ] && [ -n "$(sed -n 2p <<<"$OUTPUT")" ] ||
        fail "expected the banner and one rights line, got:"$'\n'"$OUTPUT"
    case_end
done

case_begin "without HOME zo-ansi says so and ends with 255"
dos_run
expect_status 255
expect_output "zo: HOME is not set"
case_end

# Word 1 alone decides; words are split at blanks, with nothing quoted.
while IFS='|' read -r args expected; do
    case_begin "command tail '$args'"
    case_args "$args"
    dos_run
    if [ "$expected" = banner ]; then
        expect_status 0
        expect_output_line 1 "$BANNER"
    else
        expect_status 255
        expect_output "zo: HOME is not set"
    fi
    case_end
done <<'TABLE'
   -h   x|banner
-h -h|banner
x -h|home
-H|home
"-h"|home
TABLE

# _zorc is looked for beside the program too, which needs the program's path
# from the end of the environment: here zo runs as D:\ZO-ANSI.COM.
while IFS='|' read -r place expected; do
    case_begin "_zorc $place"
    case_env HOME 'C:\'
    [ "$place" = "beside the program" ] && printf 'term=x\r\n' >"$CASE_DIR/d/_ZORC"
    dos_run
    if [ "$expected" = found ]; then
        expect_output_count 0 "Not found"
        expect_output_has $'\033[2J'   # the full-screen part started
    else
        expect_status 255
        expect_output "zo: Not found \`_zorc'"
    fi
    case_end
done <<'TABLE'
beside the program|found
nowhere|missing
TABLE
