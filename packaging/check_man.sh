#!/usr/bin/env bash
# Checks a manual page against its program:
#   - man and groff format it without a warning, and lexgrog reads its NAME
#     line (as lintian and mandb do);
#   - it has the sections NAME, SYNOPSIS, DESCRIPTION, OPTIONS, EXIT STATUS,
#     ENVIRONMENT, FILES and SEE ALSO;
#   - every option that "PROGRAM --help" lists is an item of OPTIONS, and
#     every variable it lists is an item of ENVIRONMENT;
#   - every option that OPTIONS describes is one the program knows.
#
#   packaging/check_man.sh PAGE PROGRAM
# PAGE is the troff source, gzipped or not; PROGRAM the executable.
set -euo pipefail

page=${1:?usage: packaging/check_man.sh PAGE PROGRAM}
program=${2:?usage: packaging/check_man.sh PAGE PROGRAM}
name=$(basename "$program")
export LC_ALL=C.UTF-8

fail() {
    echo "manual page check FAILED: $page: $*" >&2
    exit 1
}

[ -f "$page" ] || fail "no such file"
warnings=$(MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null) ||
    fail "man cannot format it"
[ -z "$warnings" ] || fail "warnings from man and groff:"$'\n'"$warnings"
whatis=$(lexgrog "$page") || fail "lexgrog cannot read its NAME line: $whatis"
grep -q ": \"$name - " <<<"$whatis" || fail "the NAME line is not of $name: $whatis"

# Wide and without hyphenation, so that no option is broken across lines.
rendered=$(MANWIDTH=200 MANROFFOPT=-rHY=0 man -l "$page")
for section in NAME SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS" ENVIRONMENT FILES "SEE ALSO"; do
    grep -qx "$section" <<<"$rendered" || fail "no section $section"
done
# The lines of one section, up to the next heading.
section() {
    awk -v want="$1" '/^[A-Z]/ { inside = ($0 == want); next } inside' <<<"$rendered"
}
options=$(section OPTIONS)
environment=$(section ENVIRONMENT)
# An item is a line of its own at the tag's indent, "--name VALUE" or
# "--name, -n"; names a line of several ("A, B, C").
is_item() {
    grep -qE "^ {7}([^ ].*, )?$2(,| |$)" <<<"$1"
}

help=$("$program" --help) || fail "$program --help failed"
listed=$(grep -oE '^ +--[a-z][a-z-]*' <<<"$help" | tr -d ' ' | sort -u)
[ -n "$listed" ] || fail "$program --help lists no option"
for option in $listed; do
    is_item "$options" "$option" || fail "$option, which $name --help lists, is not described under OPTIONS"
done
variables=$(sed -n '/^Environment:/,$p' <<<"$help" | grep -oE '^  [A-Z][A-Z_]+' | tr -d ' ' | sort -u)
for variable in $variables; do
    is_item "$environment" "$variable" || fail "$variable, which $name --help lists, is not described under ENVIRONMENT"
done

# The options the page describes are the program's: given with --help, none
# is taken for an unknown option.
described=$(grep -oE '^ {7}--[a-z][a-z-]*' <<<"$options" | tr -d ' ' | sort -u)
for option in $described; do
    refusal=$("$program" "$option" 1 --help 2>&1 >/dev/null || true)
    if grep -q "unknown option $option\b" <<<"$refusal"; then
        fail "OPTIONS describes $option, which $name does not know"
    fi
done
echo "   $(basename "$page"): $(wc -w <<<"$listed") options of --help and $(wc -w <<<"$variables") variables described, $(wc -w <<<"$described") options under OPTIONS"
