#!/bin/sh
# The real game in its real window, under an Xvfb of its own, with SDL's
# software and OpenGL renderers: the idle menu, the game screen while the
# reels spin, and automatic play. Each run is timed inside the game from the
# script's `window measure` to its end: every frame from update to present
# (the wait that caps frames at the refresh is not in it) and the process's
# CPU time per wall second. Beside each, in the same run, a direct-SDL program
# draws the same frames (the game's own canvas, saved headless) in the same
# window, capped alike. Last, launch to exit of `luckyreels --frames 1`
# against a bare SDL program that opens the window, loads the CJK font, draws
# one line and quits: 7 pairs after a warm-up, each pair's ratio, the median.
#   run-game-bench.sh [BUILD_DIR]
set -eu
build=$(cd "${1:-build}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
fifo=$work/display
mkfifo "$fifo"
# The game's first window takes 85 % of the screen's height: 960 of 1129, so it opens at
# 540 x 960, the direct program's size.
Xvfb -displayfd 3 -screen 0 1080x1129x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
server=$!
trap 'kill $server 2>/dev/null; rm -rf "$work"' EXIT
read -r display <"$fifo"
export DISPLAY=:$display SDL_AUDIODRIVER=dummy

mkdir "$work/frames"
(cd "$work/frames" && "$build/luckyreels" --headless --script "$here/scripts/capture.txt" \
    --data-dir "$work/frames" >/dev/null 2>&1)
spinning=$(ls "$work"/frames/spin-*.png)

for renderer in software opengl; do
    for scene in menu spin autoplay; do
        case $scene in
        menu) seconds=10 frames=$work/frames/menu.png ;;
        spin) seconds=10 frames=$spinning ;;
        autoplay) seconds=20 frames=$spinning ;;
        esac
        rm -rf "$work/data"
        SDL_RENDER_DRIVER=$renderer LUCKYREELS_FRAME_STATS=$work/game-$renderer-$scene.json \
            "$build/luckyreels" --script "$here/scripts/$scene.txt" --data-dir "$work/data" >/dev/null 2>&1
        # shellcheck disable=SC2086
        SDL_RENDER_DRIVER=$renderer "$build/GameWindowBench" frames "$seconds" $frames \
            >"$work/direct-$renderer-$scene.json"
    done
done

mkdir "$work/first"
"$build/luckyreels" --frames 1 --data-dir "$work/first" >/dev/null 2>&1
"$build/GameWindowBench" first-line >/dev/null 2>&1
for pair in 1 2 3 4 5 6 7; do
    start=$(date +%s%N)
    "$build/luckyreels" --frames 1 --data-dir "$work/first" >/dev/null 2>&1
    middle=$(date +%s%N)
    "$build/GameWindowBench" first-line >/dev/null 2>&1
    end=$(date +%s%N)
    echo "$(( (middle - start) / 1000 )) $(( (end - middle) / 1000 ))" >>"$work/first.txt"
done

python3 - "$work" <<'PY'
import json, statistics, sys
work = sys.argv[1]
print("| renderer | screen | program | frames a second | drawn a second | frame ms, median, 90% "
      "| drawn frame ms, median, 90% | CPU per wall second |")
print("| --- | --- | --- | --- | --- | --- | --- | --- |")
names = {"menu": "idle menu", "spin": "game screen, reels spinning", "autoplay": "automatic play"}
for renderer in ("software", "opengl"):
    for scene in ("menu", "spin", "autoplay"):
        for program in ("game", "direct"):
            with open(f"{work}/{program}-{renderer}-{scene}.json") as f:
                s = json.loads(f.read().strip().splitlines()[-1])
            label = "the game" if program == "game" else "direct SDL, same frames"
            rate = s["frames"] / s["wall_seconds"]
            drawn = s["drawn"] / s["wall_seconds"]
            print(f"| {renderer} | {names[scene]} | {label} | {rate:.0f} | {drawn:.0f} | {s['frame_ms_median']:.2f}, "
                  f"{s['frame_ms_p90']:.2f} | {s['drawn_ms_median']:.2f}, {s['drawn_ms_p90']:.2f} "
                  f"| {s['cpu_per_wall']:.2f} |")
pairs = [tuple(int(x) for x in line.split()) for line in open(f"{work}/first.txt")]
game = statistics.median(a for a, _ in pairs) / 1000
bare = statistics.median(b for _, b in pairs) / 1000
ratio = statistics.median(a / b for a, b in pairs)
print(f"\nLaunch to exit, `luckyreels --frames 1` in a window: {game:.0f} ms vs {bare:.0f} ms for bare SDL with\n"
      f"the font and one line (median of {len(pairs)} pairs; median ratio {ratio:.2f})")
PY
