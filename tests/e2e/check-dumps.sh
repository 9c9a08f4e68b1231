#!/bin/sh
# Plays a scenario as run-e2e.sh does and checks its dumps: each script's
# lines "# dump: NAME VALUE" name, in order, the dumped objects and the
# `interactable` of the first button on each one's root.
#   check-dumps.sh PROGRAM DATA_DIR SCRIPT [SCRIPT...]
set -u
here=$(dirname "$0")
program=$1
data=$2
shift 2
output=$data.dumps
"$here/run-e2e.sh" "$program" "$data" "$@" >"$output" || exit 1
# The root's own fields are indented by 2, its components' by 6.
found=$(awk '
    /^  "name": / { name = $2; gsub(/[",]/, "", name); button = 0; told = 0 }
    /^      "type": "Engine.Button"/ { button = 1 }
    button && !told && /^      "interactable": / { value = $2; gsub(/,/, "", value); print name, value; told = 1 }
' "$output")
expected=$(cat "$@" | sed -n 's/^# dump: *//p')
if [ "$found" != "$expected" ]; then
    echo "check-dumps: the dumps show"
    echo "$found"
    echo "check-dumps: expected"
    echo "$expected"
    exit 1
fi
