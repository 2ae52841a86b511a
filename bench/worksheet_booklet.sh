#!/usr/bin/env bash
# A booklet of worksheets: every topic 1 to 40, COUNT problems each with the
# answer pages, one PDF a topic, written into OUTDIR. For timing as a whole:
#
#   bench/worksheet_booklet.sh build/bin/numaro3 /tmp/booklet 30
set -euo pipefail

numaro3=${1:-build/bin/numaro3}
outdir=${2:-/tmp/numaro3-booklet}
count=${3:-30}

mkdir -p "$outdir"
for topic in $(seq 1 40); do
    "$numaro3" --worksheet "$topic" --count "$count" --seed "$topic" \
        --output "$outdir/topic$(printf %02d "$topic").pdf" >/dev/null
done
