#!/usr/bin/env bash
# Installs what is missing, builds, runs every test: the normal build, then the plain
# libraries again under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
bash "$root/scripts/deps.sh"

build_tree build -DCMAKE_BUILD_TYPE=Debug
(cd "$root/build" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs")

build_tree build-asan -DCMAKE_BUILD_TYPE=Debug -DZENTARO_PLAIN_ONLY=ON -DZENTARO_SANITIZE=ON -DZENTARO_BENCH=OFF
(cd "$root/build-asan" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --output-on-failure -j "$jobs")
