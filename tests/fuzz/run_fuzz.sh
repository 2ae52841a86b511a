#!/usr/bin/env bash
# Runs one fuzz target over its seeds and regression inputs, then fuzzes it for
# a while; fails when the target crashes (the input is then kept beside the
# corpus as crash-*).
#
#   run_fuzz.sh TARGET WORK_DIR SEED_DIR REGRESSION_DIR [libFuzzer options...]
#
# WORK_DIR/corpus collects the inputs the run finds; it grows over runs.
set -euo pipefail
target=$1
work=$2
seeds=$3
regressions=$4
shift 4
mkdir -p "$work/corpus" "$work/artifacts"
dirs=("$work/corpus" "$seeds")
if [ -d "$regressions" ]; then
    dirs+=("$regressions")
fi
# The target writes its scratch files in a directory of this run (in memory
# where /dev/shm is there), removed afterwards even when the target crashed.
base=/dev/shm
if [ ! -d "$base" ] || [ ! -w "$base" ]; then
    base=${TMPDIR:-/tmp}
fi
scratch=$(mktemp -d "$base/numaro-fuzz.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
TMPDIR=$scratch "$target" -artifact_prefix="$work/artifacts/" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 "$@" "${dirs[@]}"
