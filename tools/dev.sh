#!/usr/bin/env bash
# Sets a Debian 12 machine up for the project (installing only the packages
# that are missing), builds it, and then either starts the drill program or
# runs the whole test suite.
#
#   tools/dev.sh run     build and start numaro3
#   tools/dev.sh test    build and run every test (also a sanitizer build),
#                        build and check the Debian package, and fuzz every
#                        reader of data files briefly
set -euo pipefail

cd "$(dirname "$0")/.."
ROOT=$(pwd)
JOBS=${JOBS:-$(nproc)}
# Tests at a time: the end-to-end tests mostly wait on the programs they
# drive, so twice as many run as there are cores.
TEST_JOBS=${TEST_JOBS:-$((JOBS * 2))}

PACKAGES=(
    cmake ninja-build g++ pkg-config git
    qt6-base-dev qt6-multimedia-dev qt6-svg-dev libqt6svg6
    libgtest-dev libgmock-dev googletest
    fonts-ipafont-gothic qt6-translations-l10n
    poppler-utils python3-minimal
    at-spi2-core python3-pyatspi dbus
    xvfb xauth openbox x11-utils
    clang-format clang libclang-rt-14-dev
    desktop-file-utils appstream
    dpkg-dev file lintian
)

install_missing() {
    local missing=()
    for p in "${PACKAGES[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed"; then
            missing+=("$p")
        fi
    done
    if [ ${#missing[@]} -eq 0 ]; then
        return
    fi
    echo "Installing: ${missing[*]}"
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        sudo=(sudo)
    fi
    "${sudo[@]}" apt-get update
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
}

build() {
    local dir=$1
    shift
    cmake -S "$ROOT" -B "$dir" -G Ninja "$@"
    cmake --build "$dir" -j "$JOBS"
}

case "${1:-}" in
run)
    install_missing
    build "$ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
        echo "No display found: starting numaro3 on a virtual X display (xvfb-run)."
        exec xvfb-run -a "$ROOT/build/bin/numaro3"
    fi
    exec "$ROOT/build/bin/numaro3"
    ;;
test)
    install_missing
    # Each step says when it starts, in seconds since the command began.
    echo "== format check [${SECONDS} s]"
    git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror
    echo "== build and test [${SECONDS} s]"
    build "$ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
    (cd "$ROOT/build" && ctest --output-on-failure -j "$TEST_JOBS")
    echo "== Debian package: build, check, install, start, remove [${SECONDS} s]"
    "$ROOT/packaging/check_deb.sh" "$ROOT/build"
    echo "== build and test with AddressSanitizer and UndefinedBehaviorSanitizer [${SECONDS} s]"
    build "$ROOT/build-asan" -DCMAKE_BUILD_TYPE=Debug -DNUMARO_SANITIZE=ON
    (cd "$ROOT/build-asan" && ctest --output-on-failure -j "$TEST_JOBS")
    echo "== fuzz every reader of data files for a few seconds each (clang, libFuzzer) [${SECONDS} s]"
    cmake -S "$ROOT" -B "$ROOT/build-fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_COMPILER=clang++ -DNUMARO_FUZZ=ON
    cmake --build "$ROOT/build-fuzz" -j "$JOBS" --target fuzz_targets
    (cd "$ROOT/build-fuzz" && ctest -L fuzz --output-on-failure -j "$JOBS")
    echo "== all passed [${SECONDS} s]"
    ;;
*)
    echo "usage: tools/dev.sh run|test" >&2
    exit 2
    ;;
esac
