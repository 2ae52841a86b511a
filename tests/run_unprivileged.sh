#!/usr/bin/env bash
# Runs a test program's tests of read-only folders where file permissions
# apply. Root ignores them (its tests would only skip), so as root the program
# runs as the user nobody (uid and gid 65534, no groups) from a copy in a
# directory that user can read, with a TMPDIR it can write. Fails when a test
# fails or was skipped, and (unless --allow-none) when no test ran at all.
#
#   run_unprivileged.sh [--allow-none] TEST_PROGRAM [gtest options...]
set -euo pipefail

allowNone=0
if [ "${1:-}" = "--allow-none" ]; then
    allowNone=1
    shift
fi
binary=$1
shift

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
run=("$binary" "$@")
if [ "$(id -u)" -eq 0 ]; then
    # The build tree may lie under a home directory nobody cannot enter.
    cp "$binary" "$work/"
    mkdir "$work/tmp"
    chown 65534:65534 "$work/tmp"
    chmod 0755 "$work" "$work/$(basename "$binary")"
    run=(setpriv --reuid=65534 --regid=65534 --clear-groups
        env TMPDIR="$work/tmp" HOME="$work/tmp" XDG_RUNTIME_DIR="$work/tmp"
        "$work/$(basename "$binary")" "$@")
    echo "running as uid 65534: ${run[*]}"
fi

status=0
output=$("${run[@]}" 2>&1) || status=$?
printf '%s\n' "$output"
if [ "$status" -ne 0 ]; then
    exit "$status"
fi
if grep -q '\[  SKIPPED \]' <<<"$output"; then
    echo "FAILED: a test was skipped although it ran where permissions apply" >&2
    exit 1
fi
if [ "$allowNone" -eq 0 ] && ! grep -q '\[  PASSED  \] [1-9]' <<<"$output"; then
    echo "FAILED: no test ran" >&2
    exit 1
fi
