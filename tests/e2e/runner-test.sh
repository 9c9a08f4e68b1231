#!/bin/sh
# The runner's own check, with a stand-in for the program that notes which
# launch it was given: a scenario of twelve launches, handed over in the
# order a text sort of their names gives, runs by launch number.
#   runner-test.sh WORK_DIR
set -u
here=$(cd "$(dirname "$0")" && pwd)
work=$1
rm -rf "$work"
mkdir -p "$work/launches"
cat >"$work/program" <<'PROGRAM'
#!/bin/sh
# Called as: PROGRAM --headless --script FILE --data-dir DIR
basename "$3" >>"$RUNNER_TEST_ORDER"
PROGRAM
chmod +x "$work/program"

expected=""
for n in 1 2 3 4 5 6 7 8 9 10 11 12; do
    : >"$work/launches/many.$n.txt"
    expected="${expected:+$expected }many.$n.txt"
done
# The shell hands a glob over as text sorts: many.1, many.10, many.11, many.12, many.2, ...
RUNNER_TEST_ORDER="$work/order" sh "$here/run-e2e.sh" "$work/program" "$work/data" "$work"/launches/many.*.txt \
    || { echo "runner-test: the runner failed"; exit 1; }
ran=$(tr '\n' ' ' <"$work/order")
ran=${ran% }
if [ "$ran" != "$expected" ]; then
    echo "runner-test: launches ran as: $ran"
    echo "runner-test: expected:        $expected"
    exit 1
fi

# A launch's "# time-zone:" line sets TZ for that launch alone.
cat >"$work/program" <<'PROGRAM'
#!/bin/sh
echo "${TZ:-unset}" >>"$RUNNER_TEST_ORDER"
PROGRAM
printf '# time-zone: Asia/Tokyo\n' >"$work/launches/zone.1.txt"
: >"$work/launches/zone.2.txt"
: >"$work/order"
(unset TZ; RUNNER_TEST_ORDER="$work/order" sh "$here/run-e2e.sh" "$work/program" "$work/data" \
    "$work"/launches/zone.*.txt) || { echo "runner-test: the runner failed"; exit 1; }
zones=$(tr '\n' ' ' <"$work/order")
if [ "$zones" != "Asia/Tokyo unset " ]; then
    echo "runner-test: the launches' TZ: $zones (expected Asia/Tokyo, then unset)"
    exit 1
fi
echo "runner-test: the launches ran by number, each in its own time zone"
