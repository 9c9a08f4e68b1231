#!/bin/sh
# Installs what the project needs from Debian's archive (only what is missing),
# then configures and builds. Safe to run again.
#   ./scripts/setup.sh            what playing and building need (packages-run.txt,
#                                 packages-build.txt); builds the game
#   TESTS=ON ./scripts/setup.sh   also what the tests need (packages-test.txt);
#                                 builds the game, its tests, benchmarks and tools
# Settings, from the environment:
#   TESTS       ON: install the test packages and build the tests; OFF: build
#               without them (CMake's BUILD_TESTING=OFF); unset: ON when every test
#               package is installed already, so a test build stays one
#   BUILD_DIR   build folder (default: build)
#   SANITIZE    ON for an AddressSanitizer + UndefinedBehaviorSanitizer build (implies TESTS=ON)
#   BUILD_TYPE  CMake build type (default: RelWithDebInfo)
#   PACKAGES_ONLY  ON to install the packages and stop before configuring
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${BUILD_DIR:-build}
sanitize=${SANITIZE:-OFF}
build_type=${BUILD_TYPE:-RelWithDebInfo}
tests=${TESTS:-}
[ "$sanitize" = ON ] && tests=ON

# The packages of the lists given, one name a word.
packages_of() {
    for list in "$@"; do
        grep -v '^#' "$here/scripts/packages-$list.txt"
    done | tr '\n' ' '
}

# The packages given that are not installed yet.
missing_of() {
    missing=""
    for p in "$@"; do
        status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
        case "$status" in
            *"install ok installed"*) ;;
            *) missing="$missing $p" ;;
        esac
    done
    echo "$missing"
}

if [ -z "$tests" ]; then
    # shellcheck disable=SC2046
    if [ -z "$(missing_of $(packages_of test))" ]; then tests=ON; else tests=OFF; fi
fi
case "$tests" in
    ON) lists="run build test" ;;
    OFF) lists="run build" ;;
    *)
        echo "setup: TESTS must be ON or OFF, not '$tests'" >&2
        exit 2
        ;;
esac

# shellcheck disable=SC2046,SC2086
missing=$(missing_of $(packages_of $lists))
if [ -n "$missing" ]; then
    echo "setup: installing$missing"
    if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    # shellcheck disable=SC2086
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
fi

[ "${PACKAGES_ONLY:-OFF}" = ON ] && exit 0

cd "$here"
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="$build_type" -DLR_SANITIZE="$sanitize" \
    -DBUILD_TESTING="$tests" >/dev/null
cmake --build "$build_dir"
