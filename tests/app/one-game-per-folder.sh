#!/bin/sh
# Two copies on one data folder would interleave their saves: the second one
# exits 1 with one line on standard error, before it touches anything in the
# folder (no log rotation, no cleanup of the first one's files in flight).
# The lock goes with the process however it ends, SIGKILL included.
#   one-game-per-folder.sh PROGRAM WORK_DIR
set -u
program=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
data=$work/data
fail() {
    echo "one-game-per-folder: $*"
    [ -n "${first:-}" ] && kill -KILL "$first" 2>/dev/null
    exit 1
}

start_first() {
    "$program" --headless --data-dir "$data" >"$work/first.out" 2>&1 &
    first=$!
    tries=0
    # The log is opened once the folder is locked.
    until [ -e "$data/Player.log" ]; do
        tries=$((tries + 1))
        [ "$tries" -gt 300 ] && fail "the first copy did not start"
        kill -0 "$first" 2>/dev/null || fail "the first copy ended early: $(cat "$work/first.out")"
        sleep 0.1
    done
}

start_first
# A save of the first copy in flight, as its writer leaves it between creating and renaming.
printf '{}' >"$data/.NetAccountData.json.AbC123"
log_file=$(stat -c %i "$data/Player.log")
"$program" --headless --frames 5 --data-dir "$data" >"$work/second.out" 2>"$work/second.err"
status=$?
[ "$status" -eq 1 ] || fail "the second copy exited with $status, not 1"
[ -s "$work/second.out" ] && fail "the second copy wrote to standard output: $(cat "$work/second.out")"
lines=$(wc -l <"$work/second.err")
[ "$lines" -eq 1 ] || fail "the second copy wrote $lines lines to standard error: $(cat "$work/second.err")"
grep -q "already running" "$work/second.err" || fail "the line does not say the game runs there: $(cat "$work/second.err")"
grep -qF "$data" "$work/second.err" || fail "the line does not name the folder: $(cat "$work/second.err")"
[ -e "$data/.NetAccountData.json.AbC123" ] || fail "the second copy removed the first one's file in flight"
[ -e "$data/Player-prev.log" ] && fail "the second copy rotated the first one's log"
[ "$(stat -c %i "$data/Player.log")" = "$log_file" ] || fail "the first copy's log was replaced"
kill -0 "$first" 2>/dev/null || fail "the first copy did not keep playing"
kill -TERM "$first"
wait "$first"

# A copy killed outright leaves the folder free for the next.
start_first
kill -KILL "$first"
wait "$first" 2>/dev/null
first=
"$program" --headless --frames 5 --data-dir "$data" >"$work/third.out" 2>"$work/third.err"
status=$?
[ "$status" -eq 0 ] || fail "after a SIGKILL the next copy exited with $status: $(cat "$work/third.err")"
echo "one-game-per-folder: passed"
