#!/usr/bin/env bash
# Installs what is missing, builds, runs every test in two trees:
#   build/        g++, optimised as the program ships (the flags of run.sh: -O2, assertions off; the
#                 tests' own code unoptimised, which compiles in far less time): the program and every
#                 test, the Qt tests, the install test and the tests that drive other programs included;
#   build-check/  the plain libraries and all their tests once more under AddressSanitizer and
#                 UndefinedBehaviorSanitizer (with clang also the libFuzzer targets, which then run
#                 a short round from their seed corpora).
# The tests labelled "services" run in build/ against throw-away database servers, in the background
# from the end of build/'s own tests, while build-check/ builds and tests at a lower priority.
# Both trees keep line tables only as debug information: enough for every stack trace, and a fifth
# less to compile than full information. Prints the time of each phase.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

started=$SECONDS
phase_start=$SECONDS
phase() {
    echo "test.sh: $1 took $((SECONDS - phase_start)) s (total $((SECONDS - started)) s)"
    phase_start=$SECONDS
}

bash "$root/scripts/deps.sh" --test
phase "packages"

# Folders include only from their own layer or below; plain libraries include no Qt header.
bash "$root/scripts/check-includes.sh" "$root"

# Large unity batches: a clean build parses the shared headers far fewer times.
test_batches=(-DZENTARO_TEST_BATCH_SIZE=24)

# With clang the sanitizer tree also makes the libFuzzer binaries (one compile serves both) and
# replays the fuzz corpora, so the optimised tree leaves the replays to it.
fuzz=0
if command -v clang++ >/dev/null; then
    fuzz=1
fi
build_tree build "${optimised[@]}" "${test_batches[@]}" -DZENTARO_BENCH=ON -DZENTARO_FUZZ_REPLAY=$((1 - fuzz))
phase "optimised build"
(cd "$root/build" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs" -LE services)
phase "optimised tests"

# The server tests spend much of their time waiting for the servers and their command-line clients,
# and run in build/ alone: from here on they run in the background, in a process group of their own,
# and the sanitizer tree builds and tests at a lower priority beside them, in the time they leave free.
services_log=$root/build/services-tests.log
services_run() {
    local start=$SECONDS status=0
    bash "$root/scripts/test-services.sh" start "$root/build" || return 1
    # One entry more than cores: the entries wait for the servers and their clients.
    (source "$root/build/services/services.env" && cd "$root/build" &&
        ctest --output-on-failure -j "$((jobs + 1))" -L services) || status=$?
    bash "$root/scripts/test-services.sh" stop "$root/build" || status=1
    echo "the server tests took $((SECONDS - start)) s"
    return "$status"
}
export -f services_run
export root jobs
setsid bash -c services_run >"$services_log" 2>&1 &
services_pid=$!
fuzz_pid=""
stop_side_work() {
    kill -TERM -- "-$services_pid" 2>/dev/null || true
    bash "$root/scripts/test-services.sh" stop "$root/build"
    if [ -n "$fuzz_pid" ]; then
        kill "$fuzz_pid" 2>/dev/null || true
        pkill -f "$root/build-check/fuzz/" 2>/dev/null || true
    fi
}
# Set at once, so that a failed step below ends the server tests and the fuzz rounds too.
trap stop_side_work EXIT
# What follows runs at a lower priority than the server tests; a script already at a lower one stays so.
renice -n 10 -p $$ >/dev/null 2>&1 || true

check_options=(-DCMAKE_BUILD_TYPE=Debug -DZENTARO_PLAIN_ONLY=ON -DZENTARO_SANITIZE=ON -DZENTARO_BENCH=OFF
    -DZENTARO_UNITY_BATCH_SIZE=32 "${test_batches[@]}")
if [ "$fuzz" = 1 ]; then
    build_tree build-check "${check_options[@]}" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
        -DCMAKE_C_FLAGS_DEBUG=-gline-tables-only -DCMAKE_CXX_FLAGS_DEBUG=-gline-tables-only -DZENTARO_FUZZ=ON
    cmake --build "$root/build-check" -j "$jobs" --target fuzzers
else
    build_tree build-check "${check_options[@]}" -DCMAKE_C_FLAGS_DEBUG=-g1 -DCMAKE_CXX_FLAGS_DEBUG=-g1
fi
phase "sanitizer build (beside the server tests)"

if [ "$fuzz" = 1 ]; then
    # One short deterministic round per target, at a lower priority still, in the time the tests
    # leave free.
    fuzz_round() {
        local corpus=$1 name work
        name=$(basename "$corpus")
        work=$(mktemp -d)
        if ! "$root/build-check/fuzz/${name}_fuzz" -seed=1 -runs=2000 -artifact_prefix="$work/" "$work" "$corpus" \
            >"$work/log" 2>&1; then
            echo "fuzz target $name failed:"
            tail -n 60 "$work/log"
            return 1
        fi
        rm -rf "$work"
    }
    export -f fuzz_round
    printf '%s\0' "$root"/fuzz/corpus/*/ |
        nice -n 10 xargs -0 -n 1 -P "$jobs" bash -c 'fuzz_round "$1"' _ >"$root/build-check/fuzz-rounds.log" 2>&1 &
    fuzz_pid=$!
fi

sanitizer_env=(ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1)
(cd "$root/build-check" && env "${sanitizer_env[@]}" ctest --output-on-failure -j "$jobs" -LE services)
phase "sanitizer tests (beside the server tests and the fuzz rounds)"

services_status=0
wait "$services_pid" || services_status=$?
cat "$services_log"
if [ "$services_status" != 0 ]; then
    exit 1
fi
phase "services (the rest of them after the sanitizer tests)"

if [ -n "$fuzz_pid" ]; then
    if ! wait "$fuzz_pid"; then
        cat "$root/build-check/fuzz-rounds.log"
        exit 1
    fi
    fuzz_pid=""
    phase "fuzz rounds (the rest of them)"
fi
trap - EXIT
