# Shared by the scripts in this folder. Whatever these functions print goes to standard error, and
# they never read standard input, so a script can go on to speak UCI.

root=$(cd "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/.." && pwd)

compiles() { # HEADER [FLAG...]
    echo "#include <$1>" | g++ -std=c++20 "${@:2}" -x c++ -E - >/dev/null 2>&1
}

# Whether what the Debian package of that name provides is on this machine, from whatever source.
have() {
    case $1 in
    ninja-build) command -v ninja ;;
    libgtest-dev) compiles gtest/gtest.h ;;
    libgmock-dev) compiles gmock/gmock.h ;;
    g++-multilib) compiles cerrno -m32 ;;
    g++-mingw-w64-x86-64-posix) command -v x86_64-w64-mingw32-g++-posix ;;
    g++-mingw-w64-i686-posix) command -v i686-w64-mingw32-g++-posix ;;
    qemu-user) command -v qemu-i386 ;;
    wine64) [[ -e /usr/lib/wine/wine64 ]] || command -v wine64 ;;
    *) command -v "$1" ;;
    esac >/dev/null
}

# Installs those of the packages that are missing or, where it cannot, says which they are.
require() {
    local package missing=() as_root=()
    for package; do have "$package" || missing+=("$package"); done
    ((${#missing[@]})) || return 0

    ((EUID == 0)) || as_root=(sudo)
    if ! command -v apt-get >/dev/null || ! command -v "${as_root[0]:-apt-get}" >/dev/null; then
        echo "Please install these (the names are Debian's): ${missing[*]}" >&2
        exit 1
    fi
    echo "Installing ${missing[*]}" >&2
    {
        "${as_root[@]}" apt-get update -qq
        "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
            apt-get install -y -qq --no-install-recommends "${missing[@]}"
    } >&2 </dev/null
}

require_toolchain() { require g++ cmake ninja-build "$@"; }

# build PRESET [TARGET...]
# The lock is for a tournament manager that starts several engines at once.
build() (
    local preset=$1 targets=()
    (($# == 1)) || targets=(--target "${@:2}")
    cd "$root"
    mkdir -p build
    exec 9>"build/$preset.lock"
    flock 9
    {
        [[ -f build/$preset/build.ninja ]] || cmake --preset "$preset"
        cmake --build --preset "$preset" "${targets[@]}"
    } >&2 </dev/null 9>&-
)

# prepare_wine [FOLDER WINE...]
# Gives Wine a folder of its own, and keeps its server up until the script ends. Otherwise the first
# program would start it, and the server would hold that program's output open.
prepare_wine() {
    (($#)) || set -- build/wine "$root/scripts/wine"
    export WINEPREFIX=$root/$1 WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml='
    mkdir -p "$WINEPREFIX"
    trap 'wineserver --kill && wineserver --wait || true' EXIT
    local log=$WINEPREFIX.log
    if ! { wineserver --persistent && "${@:2}" wineboot --init; } &>"$log" </dev/null; then
        cat "$log" >&2
        exit 1
    fi
}
