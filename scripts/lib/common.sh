# Helpers shared by scripts/package, scripts/pictures and scripts/bench.
# Source it after setting ROOT to the repository's top folder.

# Installs the Debian packages named that are not installed yet.
need_packages() {
    local missing=() p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "installing ${missing[*]}" >&2
    local sudo_cmd=()
    [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}" >/dev/null
}

# build_form FORM DIR [TARGET]: configures DIR for FORM (dos, host or test)
# when it has never been configured, then brings it (or only TARGET) up to
# date. The preset folders (build/dos, build/host, build/test) are
# configured through their presets. The build log is shown only when
# something fails.
build_form() {
    local form=$1 dir=$2 target=${3:-} log status=0
    log=$(mktemp)
    if [ ! -f "$dir/CMakeCache.txt" ]; then
        if [ "$(cd "$(dirname "$dir")" 2>/dev/null && pwd)/$(basename "$dir")" = "$ROOT/build/$form" ]; then
            (cd "$ROOT" && cmake --preset "$form") >"$log" 2>&1 || status=$?
        elif [ "$form" = dos ]; then
            cmake -S "$ROOT" -B "$dir" -DZO_FORM=dos -DCMAKE_BUILD_TYPE=MinSizeRel \
                --toolchain "$ROOT/cmake/dos-toolchain.cmake" >"$log" 2>&1 || status=$?
        elif [ "$form" = test ]; then
            cmake -S "$ROOT" -B "$dir" -DZO_FORM=test -DCMAKE_BUILD_TYPE=Debug \
                >"$log" 2>&1 || status=$?
        else
            cmake -S "$ROOT" -B "$dir" -DZO_FORM="$form" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
                >"$log" 2>&1 || status=$?
        fi
    fi
    if [ $status -eq 0 ]; then
        cmake --build "$dir" -j"$(nproc 2>/dev/null || echo 2)" ${target:+--target "$target"} \
            >>"$log" 2>&1 || status=$?
    fi
    if [ $status -ne 0 ]; then
        cat "$log" >&2
        echo "building the $form form in $dir failed" >&2
    fi
    rm -f "$log"
    return $status
}

# The version that the banner names ("Zorvan v.1.4 ..." gives 1.4).
zo_version() {
    local version
    version=$(grep -o 'Zorvan v\.[0-9][0-9.]*' "$ROOT/src/shell/startup.cpp" | head -n 1)
    version=${version#Zorvan v.}
    version=${version%.}
    if [ -z "$version" ]; then
        echo "no version in the banner of src/shell/startup.cpp" >&2
        return 1
    fi
    echo "$version"
}

# The time that stamps what a script makes: SOURCE_DATE_EPOCH when set, else
# the time of the last commit, so that one commit always gives the same files.
source_epoch() {
    if [ -n "${SOURCE_DATE_EPOCH:-}" ]; then
        echo "$SOURCE_DATE_EPOCH"
    elif git -C "$ROOT" rev-parse --verify -q HEAD >/dev/null 2>&1; then
        git -C "$ROOT" log -1 --format=%ct HEAD
    else
        echo 762825600 # 1994-03-05, for a tree without history
    fi
}
