#!/bin/sh
# The window test of a canvas that takes the window's shape, in a real X window: Xvfb picks a free display.
#   shaped-x11.sh ENGINE_TESTS
set -u
tests=$1
command -v Xvfb >/dev/null || { echo "shaped-x11: Xvfb is not installed"; exit 1; }
fifo=$(mktemp -u)
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
server=$!
read -r display <"$fifo"
rm -f "$fifo"
[ -n "$display" ] || { echo "shaped-x11: Xvfb did not start"; exit 1; }
DISPLAY=:$display LR_TEST_VIDEO_DRIVER=x11 "$tests" --gtest_filter='ShapedWindowTest.*'
result=$?
kill "$server" 2>/dev/null
wait "$server" 2>/dev/null
exit $result
