#!/bin/sh
# Runs every fuzz target for SECONDS each (default 30), one after the other,
# over a working corpus in BUILD_DIR/fuzz-work/NAME that starts from the
# seeds in fuzz/corpus/NAME and keeps what earlier runs found. Extra
# arguments go to libFuzzer (for example -fork=4). Inputs may be up to 256 KB
# long, enough to nest a value 100,000 levels deep, as the deep seeds do. Exits non-zero when a
# target crashed, leaked, hung or broke one of its checks; the input that
# did it is kept in BUILD_DIR/fuzz-work/NAME/.
#   run-fuzzers.sh BUILD_DIR [SECONDS [LIBFUZZER_ARGS...]]
set -u
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
seconds=${2:-30}
shift
[ $# -gt 0 ] && shift

failed=""
for target in account_record:records prefab_reader:prefabs script_parser:script rich_text:richtext \
    platform_storage:platform; do
    name=${target%%:*}
    dict=${target##*:}
    work=$build/fuzz-work/$name
    mkdir -p "$work/corpus"
    cp -n "$here/corpus/$name/"* "$work/corpus/" 2>/dev/null || true
    log=$work/last-run.log
    "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -max_len=262144 -dict="$here/dict/$dict.dict" -artifact_prefix="$work/" "$@" "$work/corpus" >"$log" 2>&1
    status=$?
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    [ -n "$runs" ] || runs=$(sed -n 's/^#\([0-9]*\).*/\1/p' "$log" | tail -n 1)
    if [ "$status" -eq 0 ]; then
        echo "fuzz: $name: ${runs:-?} executions in $seconds s, nothing found"
    else
        echo "fuzz: $name FAILED (exit $status); log and input in $work"
        grep -E 'ERROR|SUMMARY|fuzz:|Test unit written' "$log" | head -n 20
        failed="$failed $name"
    fi
done
if [ -n "$failed" ]; then
    echo "fuzz: failures in$failed"
    exit 1
fi
