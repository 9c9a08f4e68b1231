#!/bin/sh
# Runs the browser test against a built page: puppeteer-core from npm at the version the lock file
# pins (its install scripts not run), Debian's chromium, headless.
#   tests/web/run.sh [BUILD-FOLDER]   (default: build-web; the page is BUILD-FOLDER/page, as
#                                     scripts/web.sh builds it; screenshots land in BUILD-FOLDER/screenshots)
#   NODE, NPM   the programs that run the test and install its packages (default: node, npm)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../build-web}" && pwd)
page=$build/page
[ -f "$page/index.html" ] || { echo "web test: no page in $page; run ./scripts/web.sh first" >&2; exit 2; }
cd "$here"
if [ ! -d node_modules/puppeteer-core ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
    ${NPM:-npm} ci --no-audit --no-fund --ignore-scripts --loglevel=error
fi
# The scripts it plays, one of which logs in an adult, stand beside the page only while it runs, however
# the run ends: /bin/sh runs no EXIT trap for a signal, so each signal has its own, which also ends the test.
remove_scripts() {
    for script in scripts/*; do
        rm -f "$page/$script"
    done
}
test_pid=""
stop() {
    trap - EXIT HUP INT TERM
    if [ -n "$test_pid" ]; then
        kill -TERM "$test_pid" 2>/dev/null || true
        wait "$test_pid" 2>/dev/null || true
    fi
    remove_scripts
    exit $((128 + $1))
}
trap remove_scripts EXIT
trap 'stop 1' HUP
trap 'stop 2' INT
trap 'stop 15' TERM
mkdir -p "$page/scripts"
cp scripts/* "$page/scripts/"
# In the background, so that a signal reaches its trap at once rather than when the test ends.
"${NODE:-node}" web-test.mjs "$page" "$build/screenshots" &
test_pid=$!
wait "$test_pid"
