#!/bin/sh
# Every benchmark of the project in one run, side by side, then one table of
# the figures the project holds itself to. Window benchmarks run under Xvfb.
#   bench/run-all.sh [BUILD_DIR]
set -eu
build=${1:-build}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

run() {
    name=$1
    shift
    echo "== $name" >&2
    "$@" --benchmark_min_time=1 --benchmark_format=console 2>/dev/null | tee "$out/$name.txt" >&2
}

run frame "$build/FrameBench"
run rules "$build/RulesBench"
run save "$build/SaveBench"
run assets "$build/AssetsBench"
run reels "$build/ReelsBench"
run ui "$build/UiBench"
run gamescreen xvfb-run -a -s "-screen 0 1280x1400x24" "$build/GameScreenBench"
run window xvfb-run -a -s "-screen 0 1280x1400x24" "$build/WindowBench"

# The value of a benchmark's column: field N of its line.
field() { grep -E "^$2[ /]" "$out/$1.txt" | head -n 1 | awk -v n="$3" '{ print $n, $(n + 1) }'; }
counter() { grep -E "^$2[ /]" "$out/$1.txt" | head -n 1 | tr ' ' '\n' | grep "^$3=" | cut -d= -f2; }

# Start to the first presented frame, on one X server for every launch.
Xvfb :88 -screen 0 1280x1400x24 >/dev/null 2>&1 &
server=$!
sleep 1
first_frame() {
    start=$(date +%s%N)
    for i in 1 2 3 4 5; do DISPLAY=:88 "$build/WindowBench" --first-frame "$1" >/dev/null; done
    echo "$(( ($(date +%s%N) - start) / 5000000 )) ms"
}
bare=$(first_frame bare)
engine=$(first_frame engine)
kill $server

cat <<TABLE

| Figure | Measured | Goal |
|---|---|---|
| Headless frame, 1,000 behaviours with an Update each | $(field frame HeadlessFrame 2), $(counter frame HeadlessFrame allocs/frame) allocations | ≤ 20 µs, 0 allocations |
| 1,000 routines waiting in WaitForSeconds, per frame | $(field frame WaitingRoutines 2), $(counter frame WaitingRoutines allocs/frame) allocations | a timer check each, 0 allocations |
| Empty frame with the platform installed | $(field frame EmptyFrameWithPlatform 2) | no work without a sheet or a callback |
| Spinning game screen, engine vs direct SDL (CPU, Xvfb 720×1280, software) | $(field gamescreen EngineSpinFrame 4) vs $(field gamescreen DirectSdlSpinFrame 4) | ≤ 1.3× |
| 40 images and 20 labels, engine vs direct SDL (CPU) | $(field window EngineFrame 4) vs $(field window DirectSdlFrame 4) | ≤ 1.3× |
| Idle game screen (CPU, nothing redrawn) | $(field gamescreen EngineIdleFrame 4) | ≤ 0.1 ms |
| Start to first presented frame, engine vs bare SDL with the CJK font | $engine vs $bare | ≤ 1.5× |
| One save of both account files, with the flushes | $(field save SaveBothAccountFiles 2) wall | ≤ 2 ms |
| 60 s of automatic play headless, skipped animations: flushes of 50 ms vs at once (wall) | $(field save AutomaticPlayMinute/flush_ms:50 2) vs $(field save AutomaticPlayMinute/flush_ms:0 2) | ≤ 2 s more |
| Rounds of the rules (GetResult(3) + GetReward) | $(counter rules Round rounds/s) a second, $(counter rules Round allocs/round) allocation | only the result array |
| Three spinning reels, per frame | $(field reels SpinningReelsFrame 2) | 0 allocations once the pool has grown |
TABLE
