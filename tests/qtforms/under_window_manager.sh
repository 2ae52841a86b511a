#!/usr/bin/env bash
# Runs a test program on a virtual X display under a real window manager
# (openbox), where windows are stacked, activated and framed as on a
# desktop: what the offscreen platform cannot show.
#
#   under_window_manager.sh PROGRAM [ARGS...]
#
# Exits 77 (skipped) when Xvfb or openbox is missing; tools/dev.sh installs
# both.
set -euo pipefail

for tool in xvfb-run Xvfb openbox xprop; do
    if ! command -v "$tool" >/dev/null; then
        echo "$tool is missing: the window manager tests are skipped"
        exit 77
    fi
done

inner() {
    openbox --sm-disable >/dev/null 2>&1 &
    local wm=$!
    # The window manager is up once it has announced itself on the root
    # window.
    for _ in $(seq 100); do
        if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; then
            break
        fi
        sleep 0.1
    done
    local rc=0
    QT_QPA_PLATFORM=xcb "$@" || rc=$?
    kill "$wm" 2>/dev/null || true
    wait "$wm" 2>/dev/null || true
    return "$rc"
}

if [ "${1:-}" = "--inner" ]; then
    shift
    inner "$@"
    exit $?
fi

exec xvfb-run -a -s "-screen 0 1280x800x24 -nolisten tcp" "$0" --inner "$@"
