#!/bin/sh
# The install commands that scripts/setup names for each system agree with the README's table:
# with none of the tools on the PATH (and no apt-get, so it installs nothing), every purpose at
# once names, for Debian, Fedora, Arch and macOS, exactly the packages of that system's column,
# the casks, Xcode's tools and what the system has no package for. With some tools there
# (Ninja, an old CMake), only what is missing.
#   setup_test.sh SOURCE_DIRECTORY
set -eu

source=$1
scratch=$(mktemp -d "${TMPDIR:-/tmp}/streetfox-setup-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/bin"
for tool in awk mktemp rm sed; do ln -s "$(command -v $tool)" "$scratch/bin/$tool"; done
failures=0

setup() {  # setup PURPOSE...: what scripts/setup prints with only $scratch/bin on the PATH (and
           # an empty sbin and libexec)
    env -u CXX PATH="$scratch/bin" SETUP_SBIN="$scratch/sbin" SETUP_LIBEXEC="$scratch/libexec" \
        /bin/sh "$source/scripts/setup" "$@" || [ $? -eq 1 ]
}

fail() {
    echo "setup_test: $*" >&2
    failures=$((failures + 1))
}

# The README's table, one line per package name: "COLUMN what NAME", where COLUMN is 3 to 6
# (Debian, Fedora, Arch, macOS) and what is "package", "cask", "xcode" or "none" (with the
# thing's name from the second column).
awk -F'|' '
    /^\| purpose \| needs/ { table = 1; next }
    table && !/^\|/ { table = 0 }
    table && /^\| *---/ { next }
    table {
        need = $3; gsub(/^ +| +$/, "", need)
        for (col = 4; col <= 7; ++col) {
            cell = $col; gsub(/^ +| +$/, "", cell)
            if (cell == "") continue
            if (cell == "none") { print col - 1, "none", need; continue }
            if (cell ~ /^Xcode/) { print col - 1, "xcode", "xcode-select"; continue }
            if (cell ~ /^cask /) { sub(/^cask /, "", cell); print col - 1, "cask", cell; continue }
            n = split(cell, names, " ")
            for (i = 1; i <= n; ++i) print col - 1, "package", names[i]
        }
    }' "$source/README.md" | sort -u >"$scratch/readme"
[ -s "$scratch/readme" ] || fail "no package table in the README"

# The same from what scripts/setup prints for every purpose at once.
setup play package test fuzz bench web | awk '
    /^  Debian, Ubuntu:/ { col = 3 } /^  Fedora:/ { col = 4 } /^  Arch:/ { col = 5 }
    /^  macOS:/ { col = 6 }
    /^  [A-Za-z, ]+: +(sudo apt-get install|sudo dnf install|sudo pacman -S|brew install) / {
        sub(/^  [A-Za-z, ]+: +/, "")
        what = "package"
        if (sub(/^brew install --cask /, "")) what = "cask"
        else sub(/^(sudo apt-get install|sudo dnf install|sudo pacman -S|brew install) /, "")
        n = split($0, names, " ")
        for (i = 1; i <= n; ++i) print col, what, names[i]
        next
    }
    /^  macOS: +xcode-select --install$/ { print 6, "xcode", "xcode-select"; next }
    /^  [A-Za-z, ]+: +no package for / {
        sub(/^  [A-Za-z, ]+: +no package for /, "")
        n = split($0, names, ", ")
        for (i = 1; i <= n; ++i) print col, "none", names[i]
    }' | sort -u >"$scratch/setup"
if ! diff -u "$scratch/readme" "$scratch/setup" >"$scratch/diff"; then
    fail "the install commands differ from the README's table (- README, + setup):"
    cat "$scratch/diff" >&2
fi

# Ninja there, an old CMake: CMake is named with its package, Ninja is not.
printf '#!/bin/sh\necho "cmake version 3.16.3"\n' >"$scratch/bin/cmake"
printf '#!/bin/sh\n' >"$scratch/bin/ninja"
chmod +x "$scratch/bin/cmake" "$scratch/bin/ninja"
setup play >"$scratch/play"
grep -qx '  CMake 3.20 or newer' "$scratch/play" || fail "an old CMake is not named"
grep -q '^  Debian, Ubuntu: sudo apt-get install .*cmake' "$scratch/play" ||
    fail "an old CMake's package is not named"
if grep -q 'Ninja\|ninja' "$scratch/play"; then fail "Ninja is named although it is there"; fi
[ "$failures" -eq 0 ] || cat "$scratch/play" >&2

[ "$failures" -eq 0 ] || exit 1
echo "setup_test: the install commands agree with the README"
