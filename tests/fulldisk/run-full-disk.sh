#!/bin/sh
# Plays three launches of the real program, headless, over a data directory on
# a small tmpfs: the first with room, the second with the disk full, the third
# with room again. The tmpfs lives in a mount namespace of its own, so it goes
# when the test ends. Exits 77 (skipped) where no tmpfs can be mounted.
#   run-full-disk.sh PROGRAM DATA_DIR
set -u
program=$1
data=$2
here=$(cd "$(dirname "$0")" && pwd)
if [ "${LR_FULL_DISK_INSIDE:-}" != 1 ]; then
    if [ "$(id -u)" = 0 ] && unshare -m true 2>/dev/null; then
        exec unshare -m env LR_FULL_DISK_INSIDE=1 sh "$0" "$@"
    elif unshare -rm true 2>/dev/null; then
        exec unshare -rm env LR_FULL_DISK_INSIDE=1 sh "$0" "$@"
    fi
    echo "full-disk: no mount namespace here; skipped"
    exit 77
fi
rm -rf "$data"
mkdir -p "$data"
# What the launches print, off the small disk, which has no room for it.
terminal=$data-terminal
rm -rf "$terminal"
mkdir -p "$terminal"
if ! mount -t tmpfs -o size=2m,mode=0700 tmpfs "$data" 2>/dev/null; then
    echo "full-disk: cannot mount a tmpfs here; skipped"
    exit 77
fi
cd "$data" || exit 1

launch() {
    LUCKYREELS_START_TIME=1798200000 "$program" --headless --script "$here/$1" --data-dir "$data" >"$terminal/$1.out" 2>"$terminal/$1.err"
    status=$?
    if [ "$status" -ne 0 ]; then
        echo "full-disk: $1 exited with $status"
        exit 1
    fi
}

launch room.txt
# Whatever room is left goes, as on a phone whose storage filled up.
dd if=/dev/zero of="$data/filler" bs=4096 2>/dev/null
launch full.txt
rm -f "$data/filler"
launch room-again.txt

# Every save of the full launch failed, and so did the log's lines: the terminal heard of each once.
lines() {
    wc -l <"$terminal/$1"
}
if [ "$(lines full.txt.out)" -ne 1 ] || ! grep -q 'No space left on device' "$terminal/full.txt.out"; then
    echo "full-disk: the full launch's standard output is not the one failure:"
    cat "$terminal/full.txt.out"
    exit 1
fi
# A sanitizer build adds its own report after a line of dashes; that is not the game speaking.
own_err_lines=$(sed '/^-----*$/,$d' "$terminal/full.txt.err" | wc -l)
if [ "$own_err_lines" -gt 6 ] || [ "$(grep -c 'The account was not saved' "$terminal/full.txt.err")" -ne 1 ] \
    || [ "$(grep -c 'Cannot write the log file' "$terminal/full.txt.err")" -ne 1 ]; then
    echo "full-disk: the full launch's standard error says more than once what fails:"
    cat "$terminal/full.txt.err"
    exit 1
fi
