# The INT 24h and INT 23h handlers, called as DOS calls them (DOSBox never
# raises a critical error itself): crit24 checks the answer (Fail), the
# registers, the flag and the vectors, and the message reaches the screen.

case_begin "critical error: Fail, flag, message; break: harmless"
case_program crit24
dos_run
expect_status 0
expect_output_has "crit24: 0 failed"
for code in 2 0 12; do
    expect_output_has $'\033'"[24;1H Fatal MSDOS error. No.[$code]"
done
expect_output_count 0 "FAIL"
case_end
