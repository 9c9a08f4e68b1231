#!/bin/sh
# Fails when a C++ source or header differs from the repository's .clang-format.
# Checks with the clang-format of Debian 12 (version 14): other versions format
# some constructs differently, so the tree is kept to this one.
#   CLANG_FORMAT  the program to run (default: clang-format-14, else clang-format)
# Fix a file with: clang-format-14 -i FILE
set -eu
cd "$(dirname "$0")/.."

tool=${CLANG_FORMAT:-}
if [ -z "$tool" ]; then
    if command -v clang-format-14 >/dev/null 2>&1; then tool=clang-format-14; else tool=clang-format; fi
fi
if ! command -v "$tool" >/dev/null 2>&1; then
    echo "check-format: $tool not found (Debian package clang-format)" >&2
    exit 2
fi
case "$("$tool" --version)" in
    *" version 14."*) ;;
    *) echo "check-format: $tool is not version 14: $("$tool" --version)" >&2; exit 2 ;;
esac

# Build trees configured inside a source folder are not ours to check.
find engine platform game app tests bench fuzz tools \
    \( -type d \( -name 'build*' -o -name CMakeFiles \) -prune \) \
    -o -type f \( -name '*.cpp' -o -name '*.h' \) -print0 \
    | LC_ALL=C sort -z \
    | xargs -0 "$tool" --style=file --dry-run --Werror
echo "check-format: all files match .clang-format"
