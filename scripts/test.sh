#!/usr/bin/env bash
# Installs what is missing, builds, runs every test: the normal build, then the plain
# libraries again under AddressSanitizer and UndefinedBehaviorSanitizer; with clang, that build
# also runs the libFuzzer targets for a short round. Tests labelled "services" run once, in the normal build,
# against throw-away database servers.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
bash "$root/scripts/deps.sh" --test

# Folders include only from their own layer or below; plain libraries include no Qt header.
bash "$root/scripts/check-includes.sh" "$root"

build_tree build -DCMAKE_BUILD_TYPE=Debug
(cd "$root/build" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs" -LE services)

bash "$root/scripts/test-services.sh" start "$root/build"
trap 'bash "$root/scripts/test-services.sh" stop "$root/build"' EXIT
(source "$root/build/services/services.env" && cd "$root/build" && ctest --output-on-failure -j "$jobs" -L services)
bash "$root/scripts/test-services.sh" stop "$root/build"
trap - EXIT

# The plain libraries and their tests again under AddressSanitizer and UndefinedBehaviorSanitizer.
# With clang the same tree also makes the libFuzzer binaries (one compile serves both), which then
# run a short deterministic round from the seed corpora.
fuzz=0
if command -v clang++ >/dev/null; then
    fuzz=1
    build_tree build-check -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
        -DZENTARO_PLAIN_ONLY=ON -DZENTARO_SANITIZE=ON -DZENTARO_FUZZ=ON -DZENTARO_BENCH=OFF
    cmake --build "$root/build-check" -j "$jobs" --target fuzzers
else
    build_tree build-check -DCMAKE_BUILD_TYPE=Debug -DZENTARO_PLAIN_ONLY=ON -DZENTARO_SANITIZE=ON -DZENTARO_BENCH=OFF
fi
(cd "$root/build-check" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --output-on-failure -j "$jobs" -LE services)
# The database links against the real servers under the sanitizers too (a session the server ends must
# close cleanly); leaks inside the drivers and client libraries are theirs. The leak check leaves out
# thread-local storage (it can only report more, never less): the sanitizer misreads the dynamic
# thread-local blocks of the Firebird client's threads and crashes walking them.
bash "$root/scripts/test-services.sh" start "$root/build-check"
trap 'bash "$root/scripts/test-services.sh" stop "$root/build-check"' EXIT
(source "$root/build-check/services/services.env" && cd "$root/build-check" && ASAN_OPTIONS=detect_leaks=1 \
    LSAN_OPTIONS=suppressions="$root/scripts/lsan-drivers.supp":use_tls=0 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --output-on-failure -j "$jobs" -L services -R reveng)
bash "$root/scripts/test-services.sh" stop "$root/build-check"
trap - EXIT
if [ "$fuzz" = 1 ]; then
    for corpus in "$root"/fuzz/corpus/*/; do
        name=$(basename "$corpus")
        work=$(mktemp -d)
        if ! "$root/build-check/fuzz/${name}_fuzz" -seed=1 -runs=2000 -artifact_prefix="$work/" "$work" "$corpus" >"$work/log" 2>&1; then
            tail -n 60 "$work/log"
            exit 1
        fi
        rm -rf "$work"
    done
fi
