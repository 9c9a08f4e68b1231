#!/bin/sh
# The save writer's thread under ThreadSanitizer: builds only what touches the writer (the tests of the
# account system and of the writer, the crash harness, the game) and runs the tests, the crash harness's
# reward and statistics cases and a minute of automatic play. A data race, or any other report, fails the run.
#   scripts/thread-check.sh [BUILD-DIR]   (default: build-tsan)
#   JOBS   parallel jobs (default: 2)
#   KILLS  kills in each reward and statistics case (default: 300, as in the crash-safety tests)
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build-tsan}
case "$build" in /*) ;; *) build=$PWD/$build ;; esac
jobs=${JOBS:-2}
kills=${KILLS:-300}

step() {
    step_name=$1
    shift
    step_started=$(date +%s)
    "$@"
    echo "thread check: $step_name took $(($(date +%s) - step_started)) s"
}

configure_and_build() {
    cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLR_TSAN=ON >/dev/null
    cmake --build "$build" -j "$jobs" --target save_writer_tests crashsafety luckyreels
}

reward_cases() {
    for reward in claim daily statistics; do
        "$build/crashsafety" --data-dir "$build/crash-safety-$reward" --kills "$kills" --case "$reward"
    done
}

# Any report ends the program that made it with a code of its own, so no test reads as passed after one.
export TSAN_OPTIONS="halt_on_error=1 exitcode=66 second_deadlock_stack=1 ${TSAN_OPTIONS:-}"
export SDL_AUDIODRIVER=dummy
step "build" configure_and_build
step "writer and account tests" "$build/save_writer_tests" --gtest_brief=1
step "crash harness reward and statistics cases" reward_cases
step "a minute of automatic play" "$here/tests/e2e/run-e2e.sh" "$build/luckyreels" "$build/e2e-data/autoplay" \
    "$here/tests/e2e/autoplay.1.txt"
echo "thread check: passed"
