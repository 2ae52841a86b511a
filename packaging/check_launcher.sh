#!/bin/bash
# The launcher of an install: each user's program folder is made for them
# alone (also one an earlier version made open to others), and a folder that
# cannot be made is said in the program's window.
#   check_launcher.sh BUILD_DIR PREFIX
set -euo pipefail
build=$1
prefix=$2
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work" "$prefix"' EXIT
run() {
    env -u XDG_DATA_HOME -u NUMARO_LAUNCHER_PROBLEM HOME="$work/home" TMPDIR="$work" \
        NUMARO_WINDOWS_DIR="$work/config" QT_QPA_PLATFORM=offscreen "$@"
}
mkdir -p "$work/home" "$work/config"
own="$work/home/.local/share/numaro3"

# A new folder, and one an earlier version left open to others.
for round in new open; do
    if [ $round = open ]; then
        chmod 755 "$own"
    fi
    run timeout 60 "$prefix/bin/numaro3" --quit-when-shown || fail "numaro3 did not start ($round)"
    [ "$(stat -c %a "$own")" = 700 ] || fail "the user's folder is $(stat -c %a "$own") ($round)"
done
[ -L "$own/Numaro3.bmp" ] && [ -f "$own/Order3.dat" ] || fail "the folder was not filled"

# A folder that cannot be made (a file where it should go): the program says
# so in its box, and ends.
blocked="$work/blocked"
: >"$blocked"
coproc PROGRAM { run env XDG_DATA_HOME="$blocked" FORMS_AUTOMATION=1 timeout 60 "$prefix/bin/numaro3" 2>"$work/stderr"; }
box="ok none"
for _ in $(seq 200); do
    echo msgbox >&"${PROGRAM[1]}"
    IFS= read -r box <&"${PROGRAM[0]}" || break
    [ "$box" = "ok none" ] || break
    sleep 0.05
done
case "$box" in
*"記録を入れるフォルダを作れなかったので、ヌマロ３を始められません。"*"$blocked/numaro3"*) ;;
*) fail "no box for a folder that cannot be made: $box" ;;
esac
echo "answer ok" >&"${PROGRAM[1]}"
IFS= read -r answer <&"${PROGRAM[0]}" || true
exec {PROGRAM[1]}>&-
status=0
wait "$PROGRAM_PID" || status=$?
[ "$status" = 1 ] || fail "the program ended with $status after its box"
echo "launcher: folder 0700 (new and earlier), a folder that cannot be made said in a window"
