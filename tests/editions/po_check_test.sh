#!/bin/sh
# scripts/po check on a copy of a complete catalogue with one typical mistake of a translator
# at a time: each is found, and the message names what it is and where.
# Run as: po_check_test.sh SOURCE_DIR
set -u
source_dir=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
cases=0

# expect NAME FILE_NAME PERL_EDIT MESSAGE...: po/en.po copied as FILE_NAME, edited by the perl
# substitution, must fail the check with every MESSAGE in what it prints.
expect() {
    name=$1 file=$2 edit=$3
    shift 3
    cases=$((cases + 1))
    mkdir -p "$scratch/$cases"
    po="$scratch/$cases/$file"
    perl -0777 -pe "$edit" "$source_dir/po/en.po" >"$po"
    if cmp -s "$po" "$source_dir/po/en.po"; then
        echo "FAIL $name: the edit changed nothing"
        failures=$((failures + 1))
        return
    fi
    out=$(sh "$source_dir/scripts/po" check "$po" 2>&1)
    status=$?
    if [ $status -ne 1 ]; then
        echo "FAIL $name: status $status, not 1"
        failures=$((failures + 1))
    fi
    for message in "$@"; do
        case $out in
        *"$message"*) ;;
        *)
            printf 'FAIL %s: no "%s" in\n%s\n' "$name" "$message" "$out"
            failures=$((failures + 1))
            ;;
        esac
    done
}

# The entries of the template, the header left out.
entries=$(($(grep -c '^msgid ' "$source_dir/po/streetfox.pot") - 1))

line_of() {  # the line of the msgid in po/en.po
    grep -n "^msgid \"$1\"" "$source_dir/po/en.po" | cut -d: -f1
}

expect "a renamed placeholder" en.po \
    's/\{received\} of \{total\} kB/{mottaget} of {totalt} kB/' \
    "the translation lost the placeholder {received}" \
    "the translation has {mottaget}, which the Finnish text does not" \
    "the translation lost the placeholder {total}"
expect "a doubled placeholder" en.po \
    's/msgstr "You.ve got \{mk\} mk on you!"/msgstr "You\x27ve got {mk} {mk} mk on you!"/' \
    "en.po:$(line_of 'Sulla on {mk} mk rahaa!'): the translation has the placeholder {mk} 2 times instead of 1"
expect "a lost placeholder" en.po \
    's/msgstr "Welcome to Streetfox, \{name\}!"/msgstr "Welcome to Streetfox!"/' \
    "the translation lost the placeholder {name}: \"Tervetuloa pelaamaan Streetfoxia, {name}!\""
expect "a newline" en.po \
    's/msgstr "Thanks..."/msgstr "Thanks\\n..."/' \
    "en.po:$(line_of 'Kiitos...'): the translation has a newline (\\n) where the Finnish text has none"
expect "a fuzzy entry" en.po \
    's/(msgid "Kiitos...")/#, fuzzy\n$1/' \
    "en.po:$(($(line_of 'Kiitos...') + 1)): fuzzy (its Finnish text changed" \
    "incomplete, $((entries - 1)) of $entries entries translated ("
expect "an untranslated entry" en.po \
    's/msgstr "Thanks..."/msgstr ""/' \
    "en.po:$(line_of 'Kiitos...'): not translated yet: \"Kiitos...\"" \
    "show the other 1 in Finnish"
expect "an edited msgid" en.po \
    's/msgid "Kiitos..."/msgid "Kiitos.."/' \
    "en.po:$(line_of 'Kiitos...'): an entry whose Finnish text the code does not have" \
    "no entry for the text of src/adventure/scenes/opening.cpp:"
expect "a file named otherwise" EN.po 's/^/#\n/' "the file's name is no language code"
expect "another language in the header" en.po 's/"Language: en\\n"/"Language: sv\\n"/' \
    'its header says "Language: sv", its name says en'

# The location that the edited msgid's text is reported at is a file of the tree.
location=$(sh "$source_dir/scripts/po" check "$scratch/7/en.po" 2>&1 |
    sed -n 's/.*no entry for the text of \([^:]*\):.*/\1/p')
if [ ! -f "$source_dir/$location" ]; then
    echo "FAIL an edited msgid: '$location' is no file of the tree"
    failures=$((failures + 1))
fi

echo "$cases cases, $failures failed"
[ $failures -eq 0 ]
