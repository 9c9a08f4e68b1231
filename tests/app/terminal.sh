#!/bin/sh
# What the program says on the terminal: its own warnings and errors only, every
# log line with --verbose, and always every line in Player.log; a script's dump
# output on standard output.
#   terminal.sh PROGRAM WORK_DIR
set -u
program=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
cd "$work" || exit 1
failures=0

fail() {
    echo "terminal: $*"
    failures=$((failures + 1))
}

# Past the privacy terms, a login, the account record in the log, and a dump.
cat >"$work/play.txt" <<'SCRIPT'
frames 3
click acceptButton
frames 5
platform login-as 小明
platform age 30
click loginAccountButton
wait 1
expect-log 已登录
dump /UI/StartUI/Title
SCRIPT

# run NAME EXPECTED_EXIT [OPTIONS...]: one headless launch over data/NAME.
run() {
    name=$1
    expected=$2
    shift 2
    timeout 120 "$program" --headless --data-dir "$work/data/$name" "$@" >"$work/$name.out" 2>"$work/$name.err"
    status=$?
    [ "$status" -eq "$expected" ] || fail "$name: exited with $status, expected $expected: $(tail -n 3 "$work/$name.err")"
}

run quiet 0 --script "$work/play.txt"
[ -s "$work/quiet.err" ] && fail "quiet: a run without a problem wrote to the terminal: $(head -n 5 "$work/quiet.err")"
grep -q '已登录' "$work/data/quiet/Player.log" || fail "quiet: Player.log lacks the login line"
grep -q '账号数据系统初始化成功' "$work/data/quiet/Player.log" || fail "quiet: Player.log lacks the account record"
grep -q '"Title"\|Title' "$work/quiet.out" || fail "quiet: the dump is not on standard output"

# Headless plays silent without touching a sound device: one that cannot open is not even tried.
SDL_AUDIODRIVER=no-such-driver run silent 0 --script "$work/play.txt"
[ -s "$work/silent.err" ] && fail "silent: a headless run tried the sound device: $(head -n 5 "$work/silent.err")"

run verbose 0 --verbose --script "$work/play.txt"
cmp -s "$work/verbose.err" "$work/data/verbose/Player.log" \
    || fail "verbose: the terminal does not show every line of Player.log as written"

# A refused setting and a file that cannot be read are shown, and logged as well.
mkdir -p "$work/data/refused"
printf 'not json' >"$work/data/refused/StoredSettings.json"
LUCKYREELS_START_TIME=soon run refused 0 --frames=3
grep -q 'LUCKYREELS_START_TIME' "$work/refused.err" || fail "refused: the bad LUCKYREELS_START_TIME is not shown"
grep -q 'StoredSettings.json cannot be read' "$work/refused.err" || fail "refused: the unreadable settings are not shown"
grep -q 'StoredSettings.json cannot be read' "$work/data/refused/Player.log" || fail "refused: not in Player.log"
[ "$(grep -c . "$work/refused.err")" -eq 2 ] || fail "refused: more than the two warnings: $(cat "$work/refused.err")"

# A failed load names the folders it searched.
LUCKYREELS_ASSETS=$work/nowhere run noassets 1 --frames 3
grep -q "$work/nowhere" "$work/noassets.err" || fail "noassets: the folder searched is not named: $(cat "$work/noassets.err")"

[ "$failures" -eq 0 ] || exit 1
echo "terminal: all launches said what they should"
