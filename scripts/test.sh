#!/usr/bin/env bash
# Installs what is missing, builds, runs every test: the normal build, then the plain
# libraries again under AddressSanitizer and UndefinedBehaviorSanitizer; with clang, a short run
# of the libFuzzer targets in between. Tests labelled "services" run once, in the normal build,
# against throw-away database servers.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
bash "$root/scripts/deps.sh"

build_tree build -DCMAKE_BUILD_TYPE=Debug
(cd "$root/build" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs" -LE services)

bash "$root/scripts/test-services.sh" start "$root/build"
trap 'bash "$root/scripts/test-services.sh" stop "$root/build"' EXIT
(source "$root/build/services/services.env" && cd "$root/build" && ctest --output-on-failure -j "$jobs" -L services)
bash "$root/scripts/test-services.sh" stop "$root/build"
trap - EXIT

# libFuzzer binaries (clang): built, then a short deterministic run from the seed corpora.
if command -v clang++ >/dev/null; then
    cmake -S "$root" -B "$root/build-fuzz" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang \
        -DCMAKE_CXX_COMPILER=clang++ -DZENTARO_PLAIN_ONLY=ON -DZENTARO_FUZZ=ON -DZENTARO_BENCH=OFF >/dev/null
    cmake --build "$root/build-fuzz" -j "$jobs" --target fuzzers
    for corpus in "$root"/fuzz/corpus/*/; do
        name=$(basename "$corpus")
        work=$(mktemp -d)
        if ! "$root/build-fuzz/fuzz/${name}_fuzz" -seed=1 -runs=2000 -artifact_prefix="$work/" "$work" "$corpus" >"$work/log" 2>&1; then
            tail -n 60 "$work/log"
            exit 1
        fi
        rm -rf "$work"
    done
fi

build_tree build-asan -DCMAKE_BUILD_TYPE=Debug -DZENTARO_PLAIN_ONLY=ON -DZENTARO_SANITIZE=ON -DZENTARO_BENCH=OFF
(cd "$root/build-asan" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --output-on-failure -j "$jobs" -LE services)
