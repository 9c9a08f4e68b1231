#!/bin/sh
# Installs what the project needs from Debian's archive (only what is missing),
# then configures and builds. Safe to run again.
#   BUILD_DIR   build folder (default: build)
#   SANITIZE    ON for an AddressSanitizer + UndefinedBehaviorSanitizer build
#   BUILD_TYPE  CMake build type (default: RelWithDebInfo)
#   PACKAGES_ONLY  ON to install the packages and stop before configuring
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${BUILD_DIR:-build}
sanitize=${SANITIZE:-OFF}
build_type=${BUILD_TYPE:-RelWithDebInfo}

packages=$(grep -v '^#' "$here/scripts/packages.txt" | tr '\n' ' ')
missing=""
for p in $packages; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    case "$status" in
        *"install ok installed"*) ;;
        *) missing="$missing $p" ;;
    esac
done
if [ -n "$missing" ]; then
    echo "setup: installing$missing"
    if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    # shellcheck disable=SC2086
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
fi

[ "${PACKAGES_ONLY:-OFF}" = ON ] && exit 0

cd "$here"
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="$build_type" -DLR_SANITIZE="$sanitize" >/dev/null
cmake --build "$build_dir"
