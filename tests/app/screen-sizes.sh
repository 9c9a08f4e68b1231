#!/bin/sh
# Headless, --screen and the script's `screen` lay the game out for that screen: the screenshot is the canvas
# it makes (1080 across up to 9:21, 1920 high when wider); without either it stays 1080x1920.
#   screen-sizes.sh PROGRAM WORK_DIR
set -u
program=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
failed=0

# WIDTHxHEIGHT of a PNG, from its header.
size_of() {
    python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); print("%dx%d" % struct.unpack(">II", d[16:24]))' "$1"
}

expect_size() {
    shot=$1
    wanted=$2
    what=$3
    if [ ! -f "$shot" ]; then
        echo "screen-sizes: $what wrote no screenshot"
        failed=1
        return
    fi
    got=$(size_of "$shot")
    if [ "$got" != "$wanted" ]; then
        echo "screen-sizes: $what: the screenshot is $got, not $wanted"
        failed=1
    fi
}

run() {
    name=$1
    shift
    if ! LUCKYREELS_START_TIME=1767225600 "$program" --headless --data-dir "$work/data-$name" "$@" \
        >"$work/$name.out" 2>&1; then
        echo "screen-sizes: $name failed"
        cat "$work/$name.out"
        failed=1
    fi
}

run default --frames 2 --screenshot "$work/default.png"
expect_size "$work/default.png" 1080x1920 "no --screen"
run phone --frames 2 --screen 390x844 --screenshot "$work/phone.png"
expect_size "$work/phone.png" 1080x2337 "--screen 390x844"
run tall --frames 2 --screen 1080x2520 --screenshot "$work/tall.png"
expect_size "$work/tall.png" 1080x2520 "--screen 1080x2520"
run tablet --frames 2 --screen=1440x1080 --screenshot "$work/tablet.png"
expect_size "$work/tablet.png" 2560x1920 "--screen=1440x1080"

cat >"$work/script.txt" <<SCRIPT
frames 2
screenshot $work/script-start.png
screen 1080x2340
frames 1
screenshot $work/script-tall.png
screen 1440x1080
frames 1
screenshot $work/script-wide.png
SCRIPT
run script --screen 390x844 --script "$work/script.txt" --screenshot "$work/script-end.png"
expect_size "$work/script-start.png" 1080x2337 "a script under --screen 390x844"
expect_size "$work/script-tall.png" 1080x2340 "screen 1080x2340"
expect_size "$work/script-wide.png" 2560x1920 "screen 1440x1080"
expect_size "$work/script-end.png" 2560x1920 "--screenshot after the script's screen 1440x1080"

if "$program" --headless --screen 1080 --frames 1 >"$work/bad.out" 2>&1; then
    echo "screen-sizes: --screen 1080 was taken"
    failed=1
elif ! grep -q "screen needs WIDTHxHEIGHT" "$work/bad.out"; then
    echo "screen-sizes: --screen 1080 is refused without saying how to write it:"
    cat "$work/bad.out"
    failed=1
fi
exit $failed
