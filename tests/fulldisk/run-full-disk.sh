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
if ! mount -t tmpfs -o size=2m,mode=0700 tmpfs "$data" 2>/dev/null; then
    echo "full-disk: cannot mount a tmpfs here; skipped"
    exit 77
fi
cd "$data" || exit 1

launch() {
    LUCKYREELS_START_TIME=1798200000 "$program" --headless --script "$here/$1" --data-dir "$data"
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
