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

[ "$failures" -eq 0 ] || exit 1
echo "files-at-start: every launch as expected"
