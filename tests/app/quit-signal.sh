#!/bin/sh
# SIGTERM, and SIGHUP (a closed terminal), end a run the way quitting does:
# the frame loop stops, the save the writer thread holds is finished, and the
# next launch loads the account with no save cut short. The script the signal
# cut short did not run to its end: the program exits 128 + the signal's
# number. The first launch plays automatic rounds (a save each) until the signal comes.
#   quit-signal.sh PROGRAM WORK_DIR
set -u
program=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
cat >"$work/play.txt" <<'SCRIPT'
frames 3
click acceptButton
frames 5
platform login-as 小明
platform age 30
click loginAccountButton
wait 1
click newGameButton
frames 3
click levelGameObject
frames 2
click skipAnimToggle
click autoButton
wait 100000
SCRIPT
printf 'frames 5\nexpect-log Glod:\n' >"$work/again.txt"

for case in TERM:143 HUP:129; do
    signal=${case%%:*}
    expected=${case#*:}
    data=$work/data-$signal
    rm -rf "$data"
    mkdir -p "$data"
    "$program" --headless --script "$work/play.txt" --data-dir "$data" &
    pid=$!
    saves() {
        count=$(grep -c 'NetAccountData.json,Account.NetAccountData' "$data/Player.log" 2>/dev/null)
        echo "${count:-0}"
    }
    tries=0
    while [ "$(saves)" -lt 20 ]; do
        tries=$((tries + 1))
        if [ "$tries" -gt 600 ] || ! kill -0 "$pid" 2>/dev/null; then
            echo "quit-signal: SIG$signal: the first launch did not play ($(saves) saves)"
            kill -KILL "$pid" 2>/dev/null
            exit 1
        fi
        sleep 0.1
    done
    kill -"$signal" "$pid"
    wait "$pid"
    status=$?
    if [ "$status" -ne "$expected" ]; then
        echo "quit-signal: SIG$signal ended the program with $status instead of $expected"
        exit 1
    fi
    if [ -e "$data/AccountJournal.json" ]; then
        echo "quit-signal: SIG$signal: a save was left cut short"
        exit 1
    fi
    if ls -a "$data" | grep -q '^\..*\.json\.'; then
        echo "quit-signal: SIG$signal: a temporary file was left behind"
        exit 1
    fi
    if ! "$program" --headless --script "$work/again.txt" --data-dir "$data"; then
        echo "quit-signal: SIG$signal: the next launch did not load the account"
        exit 1
    fi
    if grep -q 'A save was cut short' "$data/Player.log"; then
        echo "quit-signal: SIG$signal: the next launch found a save cut short"
        exit 1
    fi
    echo "quit-signal: SIG$signal: clean quit after $(grep -c 'NetAccountData.json,Account.NetAccountData' "$data/Player-prev.log") saves"
done
