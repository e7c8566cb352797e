# zo as a shell function for bash and zsh. A program cannot change the
# directory of the shell that started it, so the function hands zo a file
# (ZO_LASTDIR) into which zo writes the directory it ends in, and changes
# there afterwards: after Enter and End the shell is in the directory zo
# was listing, after Quit in the directory zo started in.
#
# Source this file from ~/.bashrc or ~/.zshrc. ZO_PROGRAM names the
# program when it is not "zo" in PATH.
zo() {
    local zo_lastdir zo_status zo_dir
    zo_lastdir=$(mktemp "${TMPDIR:-/tmp}/zo-lastdir.XXXXXX") || return 1
    ZO_LASTDIR=$zo_lastdir command "${ZO_PROGRAM:-zo}" "$@"
    zo_status=$?
    zo_dir=$(cat -- "$zo_lastdir" 2>/dev/null)
    rm -f -- "$zo_lastdir"
    if [ -n "$zo_dir" ] && [ "$zo_dir" != "$PWD" ]; then
        cd -- "$zo_dir" || return 1
    fi
    return "$zo_status"
}
