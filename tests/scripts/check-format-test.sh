#!/bin/sh
# The format check over a small copy of the tree: laid-out sources pass, a
# misformatted header or source fails naming the file, build trees are skipped.
#   check-format-test.sh SOURCE_DIR WORK_DIR
set -u
source_dir=$1
work=$2
rm -rf "$work"
mkdir -p "$work/scripts"
cp "$source_dir/.clang-format" "$work/"
cp "$source_dir/scripts/check-format.sh" "$work/scripts/"
for folder in engine platform game app tests bench fuzz tools; do
    mkdir -p "$work/$folder"
done
failures=0

fail() {
    echo "check-format-test: $*"
    failures=$((failures + 1))
}

# check EXPECTED_EXIT [NAMED_FILE]: runs the check; a failure must name the file.
check() {
    "$work/scripts/check-format.sh" >"$work/output" 2>&1
    status=$?
    if [ "$1" -eq 0 ] && [ "$status" -ne 0 ]; then
        fail "expected a pass, got exit $status: $(cat "$work/output")"
    elif [ "$1" -ne 0 ] && [ "$status" -eq 0 ]; then
        fail "expected a failure naming $2, got a pass"
    elif [ "$1" -ne 0 ] && ! grep -q "$2" "$work/output"; then
        fail "the failure does not name $2: $(cat "$work/output")"
    fi
}

printf 'int Answer()\n{\n    return 42;\n}\n' >"$work/engine/Answer.cpp"
printf '#pragma once\n\nint Answer();\n' >"$work/game/Answer.h"
mkdir -p "$work/engine/build-x" "$work/tools/CMakeFiles"
printf 'int   Generated( ) {return 1;}\n' >"$work/engine/build-x/Generated.cpp"
printf 'int   Generated( ) {return 1;}\n' >"$work/tools/CMakeFiles/Generated.cpp"
check 0

printf '#pragma once\nint   Loose( int a ){ return a; }\n' >"$work/platform/Loose.h"
check 1 platform/Loose.h
rm "$work/platform/Loose.h"

printf 'void Run() {\n  int x=1;\n}\n' >"$work/tests/RunTest.cpp"
check 1 tests/RunTest.cpp
rm "$work/tests/RunTest.cpp"
check 0

[ "$failures" -eq 0 ] || exit 1
echo "check-format-test: all cases passed"
