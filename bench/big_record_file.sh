#!/bin/sh
# Makes two program folders for timing the start of numaro3 with a huge
# record file: OUTDIR/normal (the shipped files and one player with a few
# records) and OUTDIR/big (the same, its Kiroku30.dat a 1 GB sparse file).
# Usage: bench/big_record_file.sh BUILD_BIN_DIR OUTDIR
set -eu
bin=$1
out=$2
rm -rf "$out"
for name in normal big; do
    mkdir -p "$out/$name" "$out/$name-settings"
    for f in "$bin"/*.png "$bin"/*.wav "$bin"/*.bmp "$bin"/*.HLP "$bin"/Order3.dat "$bin"/place3.dat; do
        [ -e "$f" ] && cp "$f" "$out/$name/"
    done
    # One player, "hanako".
    printf '\000\000\000\000\000\000\014\000hanako      \000\000\000\000\000\000\000\000' \
        >"$out/$name/Player3.dat"
    : >"$out/$name/Kiroku30.dat"
done
truncate -s 1G "$out/big/Kiroku30.dat"
