#!/bin/sh
# Plays one end-to-end scenario: its scripts, in order, each a separate launch
# of the real program, headless, over one data directory that starts empty.
# A script may name the exit code it expects in a line "# exit: N" (default 0).
# Screenshots with a relative path land in the data directory. A line
# "# start-time: SECONDS" pins the virtual wall clock's start (LUCKYREELS_START_TIME), a line
# "# time-zone: ZONE" the local time it reads as (TZ), so that local days fall alike on every machine,
# a line "# locale: NAME" the system's language (LANG, with LANGUAGE, LC_ALL and LC_MESSAGES unset).
# With E2E_WINDOW=1 the launches run in a window (on $DISPLAY) on the real clock.
# Launches run by the number in their names (NAME.<n>.txt), whatever order
# they are given in: NAME.10.txt runs after NAME.9.txt, not after NAME.1.txt.
#   run-e2e.sh PROGRAM DATA_DIR SCRIPT [SCRIPT...]
set -u
headless=--headless
[ "${E2E_WINDOW:-}" = 1 ] && headless=
program=$1
data=$2
shift 2
sorted=$(for script in "$@"; do
    number=$(basename "$script" | sed -n 's/.*\.\([0-9][0-9]*\)\.txt$/\1/p')
    printf '%s\t%s\n' "${number:-0}" "$script"
done | sort -n -k1,1 | cut -f2-)
# One launch a line: paths may hold spaces.
IFS='
'
set -f
set -- $sorted
set +f
unset IFS
rm -rf "$data"
mkdir -p "$data"
cd "$data" || exit 1
for script in "$@"; do
    expected=$(sed -n 's/^# exit: *\([0-9]*\).*/\1/p' "$script" | head -n 1)
    expected=${expected:-0}
    start=$(sed -n 's/^# start-time: *\([0-9.]*\).*/\1/p' "$script" | head -n 1)
    zone=$(sed -n 's/^# time-zone: *\([A-Za-z0-9_+/-]*\).*/\1/p' "$script" | head -n 1)
    locale=$(sed -n 's/^# locale: *\([A-Za-z0-9_.@-]*\).*/\1/p' "$script" | head -n 1)
    (
        if [ -n "$start" ]; then
            export LUCKYREELS_START_TIME="$start"
        fi
        if [ -n "$zone" ]; then
            export TZ="$zone"
        fi
        if [ -n "$locale" ]; then
            unset LANGUAGE LC_ALL LC_MESSAGES
            export LANG="$locale"
        fi
        exec "$program" $headless --script "$script" --data-dir "$data"
    )
    status=$?
    if [ "$status" -ne "$expected" ]; then
        echo "e2e: $(basename "$script") exited with $status, expected $expected (log: $data/Player.log)"
        exit 1
    fi
done
