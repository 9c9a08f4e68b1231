#!/bin/sh
# Launch maps no sound library: the mixer is loaded at the first sound, so a
# run that plays none never loads it.
#   sound-libraries.sh PROGRAM WORK_DIR
set -u
program=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
if ! LD_DEBUG=files "$program" --headless --frames 1 --data-dir "$work/data" >"$work/out.txt" 2>"$work/loader.txt"; then
    echo "sound-libraries: the program failed"
    cat "$work/out.txt"
    exit 1
fi
grep -q "file=libSDL2-2.0.so.0" "$work/loader.txt" || {
    echo "sound-libraries: the loader's trace lists no library at all"
    exit 1
}
if grep "file=libSDL2_mixer" "$work/loader.txt"; then
    echo "sound-libraries: the mixer is loaded at launch"
    exit 1
fi
exit 0
