#!/bin/sh
# The install commands that scripts/setup names for each system agree with the README's table:
# with none of the tools on the PATH (and no apt-get, so it installs nothing), every purpose at
# once names, for Debian, Fedora, Arch and macOS, exactly the packages of that system's column,
# the casks, Xcode's tools and what the system has no package for. With some tools there
# (Ninja, an old CMake), only what is missing. With apt-get there, as root, it runs the install
# of the Debian column's packages.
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
    env -u CXX -u DEBIAN_FRONTEND PATH="$scratch/bin" SETUP_SBIN="$scratch/sbin" \
        SETUP_LIBEXEC="$scratch/libexec" /bin/sh "$source/scripts/setup" "$@" || [ $? -eq 1 ]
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
rm "$scratch/bin/cmake" "$scratch/bin/ninja"

# On Debian as root it installs them itself: stand-ins for apt-get, dpkg and localedef record
# what they are asked to do (and change nothing), and id says root whoever runs the test. Every
# purpose at once: apt-get update, then apt-get install, non-interactive, of exactly the packages
# of the README's Debian column; then the two locales are generated.
for tool in apt-get localedef; do
    printf '#!/bin/sh\necho "%s $*|${DEBIAN_FRONTEND-}" >>"%s"\n' "$tool" "$scratch/ran" \
        >"$scratch/bin/$tool"
done
printf '#!/bin/sh\n' >"$scratch/bin/dpkg"
printf '#!/bin/sh\necho 0\n' >"$scratch/bin/id"
chmod +x "$scratch/bin/apt-get" "$scratch/bin/localedef" "$scratch/bin/dpkg" "$scratch/bin/id"
ln -s "$(command -v env)" "$scratch/bin/env"
setup play package test fuzz bench web >"$scratch/install" 2>&1
sed -n 's/^apt-get \([a-z]*\) .*/\1/p' "$scratch/ran" | tr '\n' ' ' >"$scratch/verbs"
[ "$(cat "$scratch/verbs")" = "update install " ] ||
    fail "apt-get was not asked to update and then to install: $(cat "$scratch/verbs")"
sed -n 's/^apt-get install -y -qq \(.*\)|noninteractive$/\1/p' "$scratch/ran" |
    tr ' ' '\n' | sed '/^$/d' | sort -u >"$scratch/installed"
awk '$1 == 3 && $2 == "package" { print $3 }' "$scratch/readme" | sort -u >"$scratch/debian"
if ! diff -u "$scratch/debian" "$scratch/installed" >"$scratch/diff"; then
    fail "apt-get install differs from the README's Debian column (- README, + installed):"
    cat "$scratch/diff" >&2
fi
for locale in "-i fi_FI -f ISO-8859-1 fi_FI.ISO-8859-1" "-i ja_JP -f EUC-JP ja_JP.EUC-JP"; do
    cut -d'|' -f1 "$scratch/ran" | grep -qxF "localedef $locale" || fail "no localedef $locale"
done
# Ninja there, for play: only the rest of play's packages, and no locales.
: >"$scratch/ran"
printf '#!/bin/sh\n' >"$scratch/bin/ninja"
chmod +x "$scratch/bin/ninja"
setup play >>"$scratch/install" 2>&1
grep -qxF "apt-get install -y -qq g++ cmake make gettext|noninteractive" "$scratch/ran" ||
    fail "play with Ninja there does not install just the rest of play's packages"
if grep -q '^localedef' "$scratch/ran"; then fail "play generates locales"; fi
[ "$failures" -eq 0 ] || cat "$scratch/ran" "$scratch/install" >&2

[ "$failures" -eq 0 ] || exit 1
echo "setup_test: the install commands agree with the README, and the install runs them"
