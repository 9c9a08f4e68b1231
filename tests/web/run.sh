#!/bin/sh
# Runs the browser test against a built page: puppeteer-core from npm at the version the lock file
# pins (its install scripts not run), Debian's chromium, headless.
#   tests/web/run.sh [PAGE-FOLDER]   (default: build-web; screenshots land in PAGE-FOLDER/screenshots)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
page=$(cd "${1:-$here/../../build-web}" && pwd)
[ -f "$page/index.html" ] || { echo "web test: no page in $page; run ./scripts/web.sh first" >&2; exit 2; }
cd "$here"
if [ ! -d node_modules/puppeteer-core ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
    npm ci --no-audit --no-fund --ignore-scripts --loglevel=error
fi
# The scripts it plays stand beside the page only while it runs.
mkdir -p "$page/scripts"
cp scripts/* "$page/scripts/"
trap 'for script in scripts/*; do rm -f "$page/$script"; done' EXIT
node web-test.mjs "$page" "$page/screenshots"
