#!/bin/sh
# The real game in its real window, under an Xvfb of its own, with SDL's
# software and OpenGL renderers and with the game's own choice: the idle menu,
# the game screen while the reels spin, and automatic play. Each run is timed
# inside the game from the script's `window measure` to its end: every frame
# from update to present (the wait that caps frames at the refresh is not in
# it) and the process's CPU time per wall second. Beside each, in the same run,
# two direct-SDL programs draw the same frames (the game's own canvas, saved
# headless) in the same window, capped alike: "direct" scales them once to the
# window and presents one a frame; "floor" copies only the regions where they
# differ (the reel windows) to the window's surface and updates only those.
# Last, launch to exit of `luckyreels --frames 1` in a 720 x 1280 window
# against a bare SDL program (video only, the same window size, the CJK font
# at 48 px, one line, one present): 7 pairs after a warm-up, each pair's
# ratio, the median; once with each program's own renderer, once with both on
# the software renderer.
#   run-game-bench.sh [BUILD_DIR]
set -eu
build=$(cd "${1:-build}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
servers=""
trap 'kill $servers 2>/dev/null; rm -rf "$work"' EXIT

# start_x SCREEN: an Xvfb of that size; its display number in $display.
start_x() {
    rm -f "$work/display"
    mkfifo "$work/display"
    Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
    servers="$servers $!"
    read -r display <"$work/display"
}

# The game's first window takes 85 % of the screen's height: 960 of 1129, so it opens at
# 540 x 960, the direct program's size.
start_x 1080x1129x24
export DISPLAY=:$display SDL_AUDIODRIVER=dummy

mkdir "$work/frames"
(cd "$work/frames" && "$build/luckyreels" --headless --script "$here/scripts/capture.txt" \
    --data-dir "$work/frames" >/dev/null 2>&1)
spinning=$(ls "$work"/frames/spin-*.png)

for renderer in software opengl default; do
    for scene in menu spin autoplay; do
        case $scene in
        menu) seconds=10 frames=$work/frames/menu.png ;;
        spin) seconds=10 frames=$spinning ;;
        autoplay) seconds=20 frames=$spinning ;;
        esac
        choice=$renderer
        [ "$renderer" = default ] && choice=
        rm -rf "$work/data"
        SDL_RENDER_DRIVER=$choice LUCKYREELS_FRAME_STATS=$work/game-$renderer-$scene.json \
            "$build/luckyreels" --script "$here/scripts/$scene.txt" --data-dir "$work/data" >/dev/null 2>&1
        [ "$renderer" = default ] && continue
        # shellcheck disable=SC2086
        SDL_RENDER_DRIVER=$renderer "$build/GameWindowBench" frames "$seconds" $frames \
            >"$work/direct-$renderer-$scene.json"
        # shellcheck disable=SC2086
        "$build/GameWindowBench" floor "$seconds" $frames >"$work/floor-$renderer-$scene.json" 2>/dev/null
    done
done

# The first frame in a window of the bare program's size.
start_x 1280x1400x24
export DISPLAY=:$display
for choice in default software; do
    driver=$choice
    [ "$choice" = default ] && driver=
    mkdir "$work/first-$choice"
    echo '{"x": 100, "y": 60, "width": 720, "height": 1280, "fullscreen": false}' >"$work/first-$choice/Window.json"
    SDL_RENDER_DRIVER=$driver "$build/luckyreels" --frames 1 --data-dir "$work/first-$choice" >/dev/null 2>&1
    SDL_RENDER_DRIVER=$driver "$build/BareWindowBench" >/dev/null 2>&1
    for pair in 1 2 3 4 5 6 7; do
        start=$(date +%s%N)
        SDL_RENDER_DRIVER=$driver "$build/luckyreels" --frames 1 --data-dir "$work/first-$choice" >/dev/null 2>&1
        middle=$(date +%s%N)
        SDL_RENDER_DRIVER=$driver "$build/BareWindowBench" >/dev/null 2>&1
        end=$(date +%s%N)
        echo "$(((middle - start) / 1000)) $(((end - middle) / 1000))" >>"$work/first-$choice.txt"
    done
done

python3 - "$work" <<'PY'
import json, statistics, sys
work = sys.argv[1]
def figures(name):
    with open(f"{work}/{name}.json") as f:
        return json.loads(f.read().strip().splitlines()[-1])
print("| renderer | screen | program | frames a second | drawn a second | frame ms, median, 90% "
      "| drawn frame ms, median, 90% | CPU per wall second | frame vs direct, floor | CPU vs direct, floor |")
print("| --- | --- | --- | --- | --- | --- | --- | --- | --- | --- |")
names = {"menu": "idle menu", "spin": "game screen, reels spinning", "autoplay": "automatic play"}
labels = {"game": "the game", "direct": "direct SDL, scaled once", "floor": "floor, reel windows only"}
def ratio(a, b):
    return f"{a / b:.1f}×" if a > 0 and b > 0 else "–"
def cpu(s):
    return s["cpu_seconds"] / s["wall_seconds"]
for renderer in ("software", "opengl", "default"):
    for scene in ("menu", "spin", "autoplay"):
        programs = ("game",) if renderer == "default" else ("game", "direct", "floor")
        for program in programs:
            s = figures(f"{program}-{renderer}-{scene}")
            rate = s["frames"] / s["wall_seconds"]
            drawn = s["drawn"] / s["wall_seconds"]
            compared = "| | |"
            if program == "game" and renderer != "default":
                d, f = figures(f"direct-{renderer}-{scene}"), figures(f"floor-{renderer}-{scene}")
                compared = (f"| {ratio(s['drawn_ms_median'], d['drawn_ms_median'])}, "
                            f"{ratio(s['drawn_ms_median'], f['drawn_ms_median'])} "
                            f"| {ratio(cpu(s), cpu(d))}, {ratio(cpu(s), cpu(f))} |")
            elif program == "game":
                sw = figures(f"game-software-{scene}")
                compared = f"| | {ratio(cpu(s), cpu(sw))} of the software renderer's |"
            label = "the game, its own choice" if renderer == "default" else labels[program]
            print(f"| {renderer} | {names[scene]} | {label} | {rate:.0f} | {drawn:.0f} | {s['frame_ms_median']:.2f}, "
                  f"{s['frame_ms_p90']:.2f} | {s['drawn_ms_median']:.2f}, {s['drawn_ms_p90']:.2f} "
                  f"| {s['cpu_per_wall']:.2f} {compared}")
print()
for choice, words in (("default", "each program's own renderer"), ("software", "both on the software renderer")):
    pairs = [tuple(int(x) for x in line.split()) for line in open(f"{work}/first-{choice}.txt")]
    game = statistics.median(a for a, _ in pairs) / 1000
    bare = statistics.median(b for _, b in pairs) / 1000
    ratio_ = statistics.median(a / b for a, b in pairs)
    print(f"Launch to exit, `luckyreels --frames 1` in a 720×1280 window, {words}: {game:.0f} ms vs {bare:.0f} ms "
          f"for the bare program (median of {len(pairs)} pairs; median ratio {ratio_:.2f})")
PY
