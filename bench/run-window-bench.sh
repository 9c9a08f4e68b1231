#!/bin/sh
# The window benchmarks under a virtual X display, then the start-up race:
# the engine's first presented frame against a bare SDL window with the CJK font.
set -eu
build=${1:-build}
xvfb-run -a -s "-screen 0 1280x1400x24" "$build/WindowBench" --benchmark_min_time=2
# One X server for every launch, so only the programs' own start is timed.
Xvfb :87 -screen 0 1280x1400x24 >/dev/null 2>&1 &
server=$!
trap 'kill $server' EXIT
sleep 1
for mode in bare engine; do
    start=$(date +%s%N)
    for i in 1 2 3 4 5 6 7 8 9 10; do
        DISPLAY=:87 "$build/WindowBench" --first-frame "$mode" >/dev/null
    done
    echo "start to first presented frame ($mode): $(( ($(date +%s%N) - start) / 10000000 )) ms per launch"
done
