#!/bin/sh
# The window opens where it was closed, with and without a window manager. Under openbox, whose
# frame has a title bar: three launches in a row, a fourth in which the window is moved while it
# runs, and two more after it; then two launches with no window manager at all. Each launch's
# Window.json must hold the position the one before it left.
#   placement.sh PROGRAM DATA_DIR
set -u
program=$1
data=$2
for tool in Xvfb openbox xdotool python3; do
    command -v $tool >/dev/null || { echo "placement: $tool is not installed"; exit 1; }
done
fifo=$(mktemp -u)
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
server=$!
manager=
trap 'kill $manager $server 2>/dev/null; rm -f "$fifo"' EXIT
read -r display <"$fifo"
[ -n "$display" ] || { echo "placement: Xvfb did not start"; exit 1; }
export DISPLAY=:$display
rm -rf "$data"
mkdir -p "$data"

position() {
    python3 -c 'import json, sys; p = json.load(open(sys.argv[1])); print(p["x"], p["y"], p["width"], p["height"])' \
        "$data/Window.json"
}
inode() {
    stat -c %i "$data/Window.json" 2>/dev/null
}
failed=0
# launch NAME FRAMES: one launch, which must leave the position it found, and leave the file as it was:
# a placement written again to the same file is only a flush that holds up the exit.
launch() {
    before=$(position 2>/dev/null)
    file=$(inode)
    "$program" --frames "$2" --data-dir "$data" >/dev/null 2>&1 || { echo "placement: $1 failed"; exit 1; }
    after=$(position)
    echo "placement: $1: ${before:-none} -> $after"
    if [ -n "$before" ] && [ "$before" != "$after" ]; then
        echo "placement: $1 did not reopen where the window was closed"
        failed=1
    elif [ -n "$before" ] && [ "$file" != "$(inode)" ]; then
        echo "placement: $1 wrote Window.json again though the window stayed where it was"
        failed=1
    fi
}

openbox --sm-disable >/dev/null 2>&1 &
manager=$!
# openbox owns the screen once it has set its supporting-window property.
tries=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    tries=$((tries + 1))
    [ $tries -gt 50 ] && { echo "placement: openbox did not start"; exit 1; }
    sleep 0.1
done
launch "first launch under openbox" 30
launch "second launch under openbox" 30
launch "third launch under openbox" 30

# The player moves the window, well after the window manager has placed it.
before=$(position)
"$program" --frames 180 --data-dir "$data" >/dev/null 2>&1 &
game=$!
window=$(xdotool search --sync --classname luckyreels | head -n 1)
sleep 1.5
xdotool windowmove "$window" 200 60
wait $game || { echo "placement: the moved launch failed"; exit 1; }
moved=$(position)
echo "placement: moved by the player: $before -> $moved"
[ "$moved" != "$before" ] || { echo "placement: the move was not kept"; failed=1; }
launch "first launch after the move" 30
launch "second launch after the move" 30

kill $manager
wait $manager 2>/dev/null
manager=
launch "first launch without a window manager" 30
launch "second launch without a window manager" 30
exit $failed
