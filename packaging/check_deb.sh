#!/usr/bin/env bash
# Builds the Debian package from a build tree and checks it:
#   - its name and control fields (dpkg-deb --info);
#   - its files are exactly those "cmake --install" lays out, plus the
#     copyright file and the changelog (dpkg-deb --contents);
#   - both manual pages are in it, format without a warning and describe
#     every option of their program's --help (check_man.sh);
#   - lintian finds neither an error nor a warning (all it says is shown);
#   - installed on this machine, the launchers start both programs and give
#     the user a program directory of their own; removed again, the user's
#     records are still there.
# Installing needs root or password-less sudo; without either that part is
# skipped, and says so.
#
#   packaging/check_deb.sh BUILD_DIR
set -euo pipefail

build=$(cd "${1:?usage: packaging/check_deb.sh BUILD_DIR}" && pwd)
work=$(mktemp -d)
installed_here=false
sudo=()

cleanup() {
    if $installed_here; then
        DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get purge -y -q numaro3 >/dev/null 2>&1 || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "package check FAILED: $*" >&2
    exit 1
}

version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
[ -n "$version" ] || fail "no package version in $build/CPackConfig.cmake"
deb="$build/numaro3_${version}_$(dpkg --print-architecture).deb"

echo "-- cpack -G DEB"
rm -f "$deb"
(cd "$build" && cpack -G DEB >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack"; }
[ -f "$deb" ] || { cat "$work/cpack.log"; fail "no $(basename "$deb")"; }
echo "   $(basename "$deb"), $(du -h "$deb" | cut -f1)"

echo "-- dpkg-deb --info"
dpkg-deb --info "$deb"
field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = numaro3 ] || fail "package name $(field Package)"
[ "$(field Version)" = "$version" ] || fail "version $(field Version)"
depends=$(field Depends)
for lib in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6multimedia6 libqt6printsupport6 fonts-ipafont-gothic; do
    grep -q "\b$lib" <<<"$depends" || fail "Depends lacks $lib: $depends"
done
description=$(field Description)
grep -q "arithmetic drills" <<<"$description" || fail "no English description"
grep -q "算数ドリル" <<<"$description" || fail "no Japanese description"

echo "-- dpkg-deb --contents, against cmake --install"
dpkg-deb --contents "$deb" | tee "$work/contents.txt"
# "mode path" of every file and directory, symlinks with their targets.
awk '{ mode = $1; $1 = $2 = $3 = $4 = $5 = ""; sub(/^ +/, ""); sub(/^\.\//, ""); sub(/\/$/, "");
       if ($0 != "") print mode, $0 }' "$work/contents.txt" |
    grep -v -E ' usr/share/doc(/|$)' | sort >"$work/packaged.txt"
cmake --install "$build" --prefix "$work/root/usr" >/dev/null
(cd "$work/root" && find . -mindepth 1 -printf '%M %P\n' | sort) >"$work/installed.txt"
if ! diff -u "$work/installed.txt" "$work/packaged.txt"; then
    fail "the package's files differ from cmake --install (- install, + package)"
fi
for doc in copyright changelog.gz; do
    grep -q " ./usr/share/doc/numaro3/$doc$" "$work/contents.txt" || fail "no $doc"
done

echo "-- manual pages"
dpkg-deb --extract "$deb" "$work/extracted"
for program in numaro3 kiroku; do
    "$(dirname "$0")/check_man.sh" "$work/extracted/usr/share/man/man1/$program.1.gz" \
        "$work/extracted/usr/lib/numaro3/$program" || fail "the manual page of $program"
done

echo "-- lintian"
# Everything lintian says is shown, its notes too; an error or a warning
# fails the check (a warning that cannot be mended is overridden in the
# package, with its reason).
lintian_status=0
lintian --fail-on error,warning --display-info --tag-display-limit 0 "$deb" >"$work/lintian.txt" 2>&1 ||
    lintian_status=$?
cat "$work/lintian.txt"
errors=$(grep -c '^E:' "$work/lintian.txt" || true)
warnings=$(grep -c '^W:' "$work/lintian.txt" || true)
echo "   $errors errors, $warnings warnings, $(grep -c '^I:' "$work/lintian.txt" || true) notes"
[ "$lintian_status" -eq 0 ] && [ "$errors" -eq 0 ] && [ "$warnings" -eq 0 ] ||
    fail "lintian reports $errors errors and $warnings warnings (status $lintian_status)"

echo "-- install, start from the launchers, remove"
if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
        sudo=(sudo -n)
    else
        echo "   SKIPPED: installing the package needs root (run as root or with password-less sudo)"
        exit 0
    fi
fi
status=$(dpkg-query -W -f='${Status}' numaro3 2>/dev/null || true)
if [[ $status == *"ok installed"* ]]; then
    echo "   SKIPPED: a numaro3 package is installed on this machine already and is left alone"
    exit 0
fi
installed_here=true
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "$deb" >"$work/apt.log" 2>&1 ||
    { cat "$work/apt.log"; fail "apt-get install"; }

# A user of their own, with a home of their own; TMPDIR keeps the
# single-instance socket apart from any copy running on this machine.
home="$work/home"
mkdir -p "$home" "$work/tmp"
as_user() {
    env -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME="$home" TMPDIR="$work/tmp" \
        NUMARO_WINDOWS_DIR="$home/config" "$@"
}
[ "$(as_user /usr/bin/numaro3 --version)" = "numaro3 $version" ] || fail "numaro3 --version: $(as_user /usr/bin/numaro3 --version)"
[ "$(as_user /usr/bin/kiroku --version)" = "kiroku $version" ] || fail "kiroku --version: $(as_user /usr/bin/kiroku --version)"
echo "   $(as_user /usr/bin/numaro3 --version); $(as_user /usr/bin/kiroku --version)"
for program in numaro3 kiroku; do
    [ "$(man -w "$program")" = "/usr/share/man/man1/$program.1.gz" ] ||
        fail "man $program finds $(man -w "$program" 2>&1)"
done
echo "   man numaro3 and man kiroku find the installed pages"
own="$home/.local/share/numaro3"
[ -L "$own/Numaro3.bmp" ] && [ -f "$own/Order3.dat" ] && [ ! -L "$own/Order3.dat" ] ||
    fail "the launcher gave the user no program directory of their own"
# The drill program shows its menu in the user's directory and ends.
mkdir -p "$home/config"
as_user env QT_QPA_PLATFORM=offscreen timeout 60 /usr/bin/numaro3 --quit-when-shown ||
    fail "numaro3 did not start from its launcher"
[ -f "$own/Player3.dat" ] || fail "numaro3 did not use the user's program directory"
echo "   numaro3 started from /usr/bin/numaro3 and used $own"

# A player's records, which removing the package must leave alone.
printf 'records of a child\n' >"$own/Kiroku30.dat"
(cd "$own" && find . -type f -exec sha256sum {} + | sort) >"$work/before.txt"
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get purge -y -q numaro3 >"$work/apt.log" 2>&1 ||
    { cat "$work/apt.log"; fail "apt-get purge"; }
installed_here=false
[ ! -e /usr/lib/numaro3 ] && [ ! -e /usr/bin/numaro3 ] || fail "files left behind after removal"
(cd "$own" && find . -type f -exec sha256sum {} + | sort) >"$work/after.txt"
diff -u "$work/before.txt" "$work/after.txt" || fail "removing the package changed the user's files"
echo "   removed; the user's $(wc -l <"$work/after.txt") files (records, order, players) are unchanged"
