#!/bin/sh
# Plays end-to-end scenarios in a real window on the real clock, under an X
# server of its own (Xvfb picks a free display), with SDL's renderer as given
# in SDL_RENDER_DRIVER.
#   run-window-e2e.sh PROGRAM DATA_DIR SCRIPT [SCRIPT...]
set -u
here=$(cd "$(dirname "$0")" && pwd)
command -v Xvfb >/dev/null || { echo "window e2e: Xvfb is not installed"; exit 1; }
fifo=$(mktemp -u)
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1080x1920x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
server=$!
trap 'kill $server 2>/dev/null; rm -f "$fifo"' EXIT
read -r display <"$fifo"
[ -n "$display" ] || { echo "window e2e: Xvfb did not start"; exit 1; }
DISPLAY=:$display E2E_WINDOW=1 sh "$here/../e2e/run-e2e.sh" "$@"
