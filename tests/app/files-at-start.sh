#!/bin/sh
# The program against what a data directory or a settings file may hold
# besides what the game wrote: FIFOs, links to devices, huge files, folders,
# misspelt settings, loose modes. Each launch is the real program, headless;
# none may hang or run out of memory, and each says what it found.
#   files-at-start.sh PROGRAM WORK_DIR
set -u
program=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
cd "$work" || exit 1
# A reader of /dev/zero would grow until this stops it (not under Address- or ThreadSanitizer,
# which reserve far more address space than they use).
if ! ldd "$program" 2>/dev/null | grep -q 'libasan\|libtsan'; then
    ulimit -v 4000000 2>/dev/null
fi
failures=0

fail() {
    echo "files-at-start: $*"
    failures=$((failures + 1))
}

# launch NAME EXPECTED_EXIT [OPTIONS...]: one launch over data/NAME with script.txt.
launch() {
    name=$1
    expected=$2
    shift 2
    timeout 60 "$program" --headless --script "$work/script.txt" --data-dir "$work/data/$name" "$@" \
        >"$work/$name.out" 2>"$work/$name.err"
    status=$?
    if [ "$status" -ne "$expected" ]; then
        fail "$name: exited with $status, expected $expected: $(tail -n 3 "$work/$name.err")"
        return 1
    fi
    return 0
}

mode() {
    stat -c %a "$1"
}

printf 'frames 3\nexpect-visible acceptButton\n' >script.txt

# StoredSettings.json that is not a small regular file: moved aside, the game starts empty.
for shape in fifo zero huge folder; do
    mkdir -p "data/$shape"
    file="data/$shape/StoredSettings.json"
    case $shape in
    fifo) mkfifo "$file" ;;
    zero) ln -s /dev/zero "$file" ;;
    huge) head -c 2097152 /dev/zero | tr '\0' ' ' >"$file" ;;
    folder) mkdir "$file" ;;
    esac
    launch "$shape" 0 || continue
    [ -e "$file" ] || [ -L "$file" ] && fail "$shape: StoredSettings.json was not moved aside"
    ls "data/$shape" | grep -q '^StoredSettings\.json\.damaged-[0-9]\{8\}-[0-9]\{6\}$' \
        || fail "$shape: no timestamped copy: $(ls "data/$shape")"
    grep -q "StoredSettings.json cannot be read" "data/$shape/Player.log" || fail "$shape: nothing in Player.log"
done

# The same damage twice keeps two copies.
mkdir -p data/twice
echo '{"Accept":' >data/twice/StoredSettings.json
launch twice 0
echo '{"Accept":' >data/twice/StoredSettings.json
launch twice 0
[ "$(ls data/twice | grep -c '^StoredSettings\.json\.damaged-')" -eq 2 ] || fail "twice: $(ls data/twice)"

# A --platform-config that is not a small regular file stops the start, naming the file.
mkdir -p config
mkfifo config/fifo.json
ln -s /dev/zero config/zero.json
head -c 2097152 /dev/zero | tr '\0' ' ' >config/huge.json
mkdir config/folder.json
for shape in fifo zero huge folder; do
    launch "config-$shape" 2 --platform-config "$work/config/$shape.json" \
        && grep -q "config/$shape.json: cannot be read" "config-$shape.err" \
        || fail "config-$shape: $(cat "config-$shape.err")"
done

# A misspelt member is refused by name; an empty variable counts as unset.
echo '{"clientTokn": "AbCdEfGhIjKlMnOpQrStUvWxYz0123456789abcd"}' >config/misspelt.json
launch misspelt 2 --platform-config "$work/config/misspelt.json" \
    && grep -q '"clientTokn"' misspelt.err || fail "misspelt: $(cat misspelt.err)"
grep -q 'AbCdEfGhIjKlMnOpQrStUvWxYz' misspelt.err && fail "misspelt: the value was shown"
LUCKYREELS_CLIENT_ID= LUCKYREELS_CLIENT_TOKEN= LUCKYREELS_SERVER_URL= launch empty-variables 0 \
    || fail "empty-variables: $(cat empty-variables.err)"

# The logs and a new data directory are the owner's only, whatever the umask;
# a platform folder restored with loose modes is tightened at start, with no login.
umask 022
launch private 0
mkdir -p data/private/platform
echo '{}' >data/private/platform/login.json
chmod 755 data/private/platform
chmod 644 data/private/platform/login.json data/private/Player.log
launch private 0
[ "$(mode data/private)" = 700 ] || fail "private: the data directory is $(mode data/private)"
[ "$(mode data/private/Player.log)" = 600 ] || fail "private: Player.log is $(mode data/private/Player.log)"
[ "$(mode data/private/Player-prev.log)" = 600 ] || fail "private: Player-prev.log is $(mode data/private/Player-prev.log)"
[ "$(mode data/private/platform)" = 700 ] || fail "private: the platform folder is $(mode data/private/platform)"
for file in data/private/platform/*; do
    [ "$(mode "$file")" = 600 ] || fail "private: $file is $(mode "$file")"
done

# A --script that is not a small regular file is refused unopened, naming the file: exit 2 within a second.
mkfifo config/script-fifo.txt
ln -s /dev/zero config/script-zero.txt
truncate -s 2G config/script-sparse.txt
for shape in fifo zero sparse; do
    started=$(date +%s%N)
    timeout 60 "$program" --headless --script "$work/config/script-$shape.txt" --data-dir "$work/data/script-$shape" \
        >"script-$shape.out" 2>"script-$shape.err"
    status=$?
    took=$((($(date +%s%N) - started) / 1000000))
    [ "$status" -eq 2 ] || fail "script-$shape: exited with $status, expected 2: $(tail -n 3 "script-$shape.err")"
    [ "$took" -lt 1000 ] || fail "script-$shape: took $took ms"
    grep -q "cannot read the script $work/config/script-$shape.txt" "script-$shape.err" \
        || fail "script-$shape: $(cat "script-$shape.err")"
done
rm -f config/script-sparse.txt

# A --platform-config nested far too deep, or quoting a huge value, exits 2 with a short message.
printf '{"holidays":' >config/deep-open.json
head -c 100000 /dev/zero | tr '\0' '[' >>config/deep-open.json
{ printf '{"holidays":['; head -c 100000 /dev/zero | tr '\0' '['; printf '"2026-10-01"'
  head -c 100000 /dev/zero | tr '\0' ']'; printf ']}'; } >config/deep-closed.json
{ printf '{"holidays":["'; head -c 500000 /dev/zero | tr '\0' '7'; printf '"]}'; } >config/long-date.json
for shape in deep-open deep-closed long-date; do
    launch "config-$shape" 2 --platform-config "$work/config/$shape.json" \
        && grep -q "config/$shape.json" "config-$shape.err" || fail "config-$shape: $(head -c 300 "config-$shape.err")"
    [ "$(wc -c <"config-$shape.err")" -lt 1000 ] || fail "config-$shape: $(wc -c <"config-$shape.err") bytes of message"
done

# Three starts over a damaged account file, each ending before any save: the
# first moves the file aside, whole and uncopied; the next two find nothing to keep.
mkdir -p data/damaged
{ printf '{"Gold":'; head -c 100000 /dev/zero | tr '\0' ' '; } >data/damaged/NetAccountData.json
echo '{"SoundVolume":0.5}' >data/damaged/LocalAccountData.json
bytes_before=$(cat data/damaged/*.json | wc -c)
printf 'frames 3\nclick acceptButton\nframes 5\nplatform login-as damaged\nplatform age 28\nclick loginAccountButton\nwait 1\nframes 3\n' \
    >login.txt
# The login is stored: the later starts read the account as soon as they start.
printf 'frames 3\nwait 1\nframes 3\n' >again.txt
for start in 1 2 3; do
    script=again.txt
    [ "$start" -eq 1 ] && script=login.txt
    timeout 60 "$program" --headless --script "$work/$script" --data-dir "$work/data/damaged" \
        >"damaged-$start.out" 2>"damaged-$start.err" || fail "damaged start $start: $(tail -n 3 "damaged-$start.err")"
done
kept=$(ls data/damaged | grep -c '^NetAccountData\.json\.damaged-')
[ "$kept" -eq 1 ] || fail "damaged: $kept kept copies: $(ls data/damaged)"
[ -e data/damaged/NetAccountData.json ] && fail "damaged: the damaged file is still in its place"
bytes_after=$(cat data/damaged/*.json.* | wc -c)
[ "$bytes_after" -eq "$bytes_before" ] || fail "damaged: $bytes_before bytes before, $bytes_after in the kept files"
grep -q 'NetAccountData.json.damaged-' damaged-1.err || fail "damaged: the first start names no kept copy"
grep -q '账号数据系统初始化成功' data/damaged/Player.log || fail "damaged: the last start read no account files"

# A platform folder that is a link to a folder outside: never made owner-only,
# never written into; the link is set aside and the game's own folder made.
mkdir -p data/linked outside
chmod 755 outside
echo 'not the game' >outside/note.txt
ln -s "$work/outside" data/linked/platform
timeout 60 "$program" --headless --script "$work/login.txt" --data-dir "$work/data/linked" >linked.out 2>linked.err \
    || fail "linked: $(tail -n 3 linked.err)"
[ -d data/linked/platform ] && [ -n "$(ls data/linked/platform)" ] || fail "linked: the login stored nothing"
[ "$(mode outside)" = 755 ] || fail "linked: the outside folder's mode became $(mode outside)"
[ "$(ls outside)" = note.txt ] || fail "linked: the outside folder now holds $(ls outside)"
[ "$(cat outside/note.txt)" = 'not the game' ] || fail "linked: the outside file changed"
[ -L data/linked/platform ] && fail "linked: the link is still in the platform folder's place"
ls data/linked | grep -q '^platform\.damaged-' || fail "linked: the link was not set aside: $(ls data/linked)"

# The stored settings are the owner's only, like every other file there.
printf 'frames 3\nclick acceptButton\nframes 3\n' >accept.txt
umask 022
timeout 60 "$program" --headless --script "$work/accept.txt" --data-dir "$work/data/accepted" >accepted.out 2>accepted.err \
    || fail "accepted: $(tail -n 3 accepted.err)"
[ "$(mode data/accepted/StoredSettings.json)" = 600 ] \
    || fail "accepted: StoredSettings.json is $(mode data/accepted/StoredSettings.json)"

[ "$failures" -eq 0 ] || exit 1
echo "files-at-start: every launch as expected"
