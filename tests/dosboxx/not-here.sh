# The cases of the DOSBox harness that do not apply to a machine, by name.
NOT_HERE=()
if [ "$MACHINE" = pc98 ]; then
    # zo-pc98 takes 80 columns always; TERM is for zo-ansi alone.
    NOT_HERE+=("TERM=vt300 lays the listing out on 40 columns and 19 rows")
fi
