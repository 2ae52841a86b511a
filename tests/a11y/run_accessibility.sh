#!/usr/bin/env bash
# Runs check_accessibility.py on a virtual X display with a private session
# bus, where the accessibility bus and its registry start on demand: what a
# screen reader such as Orca gets of the programs.
#
#   run_accessibility.sh NUMARO3 KIROKU SHIPPED_DIR
#
# Exits 77 (skipped) when a tool is missing; tools/dev.sh installs them all.
set -euo pipefail

for tool in xvfb-run dbus-run-session /usr/bin/python3; do
    if ! command -v "$tool" >/dev/null; then
        echo "$tool is missing: the screen reader test is skipped"
        exit 77
    fi
done
if ! /usr/bin/python3 -c "import pyatspi" 2>/dev/null; then
    echo "python3-pyatspi is missing: the screen reader test is skipped"
    exit 77
fi
here=$(cd "$(dirname "$0")" && pwd)
exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
    dbus-run-session -- /usr/bin/python3 "$here/check_accessibility.py" "$@"
