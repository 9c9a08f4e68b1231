#!/bin/sh
# Resident memory of the real game in automatic play, in its window under an
# Xvfb of its own with SDL's software renderer: VmRSS sampled every 5 seconds
# from launch, then the figure at one minute, the last and the peak,
# and what it grew by after the first minute (flat is the goal).
#   run-memory-bench.sh [BUILD_DIR] [SECONDS]   (ten minutes unless told)
set -eu
build=$(cd "${1:-build}" && pwd)
seconds=${2:-600}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
fifo=$work/display
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1080x1129x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
server=$!
trap 'kill $server 2>/dev/null; rm -rf "$work"' EXIT
read -r display <"$fifo"
export DISPLAY=:$display SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software

# The automatic play of the frame benchmark, played for as long as asked.
sed -e '/^window measure$/d' -e "s/^wait 20$/wait $((seconds + 10))/" "$here/scripts/autoplay.txt" >"$work/play.txt"
"$build/luckyreels" --script "$work/play.txt" --data-dir "$work/data" >/dev/null 2>&1 &
game=$!
elapsed=0
while [ "$elapsed" -le "$seconds" ] && kill -0 "$game" 2>/dev/null; do
    kb=$(awk '/^VmRSS:/ { print $2 }' "/proc/$game/status" 2>/dev/null || true)
    [ -n "$kb" ] && echo "$elapsed $kb" >>"$work/rss.txt"
    sleep 5
    elapsed=$((elapsed + 5))
done
kill "$game" 2>/dev/null || true
wait "$game" 2>/dev/null || true

python3 - "$work/rss.txt" <<'PY'
import sys
samples = [tuple(map(int, line.split())) for line in open(sys.argv[1])]
mb = lambda kb: kb / 1024
at_minute = next((kb for t, kb in samples if t >= 60), samples[-1][1])
after = [kb for t, kb in samples if t >= 60] or [samples[-1][1]]
print(f"resident in automatic play, software renderer, {samples[-1][0]} s:")
print(f"  at 1 min {mb(at_minute):.1f} MB, last {mb(samples[-1][1]):.1f} MB, peak {mb(max(kb for _, kb in samples)):.1f} MB")
print(f"  after the first minute: {mb(min(after)):.1f} to {mb(max(after)):.1f} MB")
print("  each minute: " + ", ".join(f"{mb(kb):.1f}" for t, kb in samples if t % 60 == 0 and t > 0))
PY
