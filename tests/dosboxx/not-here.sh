# The cases of the DOSBox harness that do not apply to a machine: each by
# name, with the reason its SKIP line gives.
NOT_HERE=()
NOT_HERE_WHY=()
not_here() {
    NOT_HERE+=("$1")
    NOT_HERE_WHY+=("$2")
}
if [ "$MACHINE" = pc98 ]; then
    not_here "TERM=vt300 lays the listing out on 40 columns and 19 rows" \
        "zo-pc98 takes 80 columns always; TERM is for zo-ansi alone"
fi
not_here "a folder on a FAT disk whose directory order is shuffled is listed sorted" \
    "the harness mounts folders as C: and D: alone; the DOSBox harness runs it on a floppy image"
