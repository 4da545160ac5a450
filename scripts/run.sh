#!/usr/bin/env bash
# Installs what is missing, builds the program alone (optimised, in build-run/) and starts it; an
# optional argument is a file to open. A second run starts at once.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
bash "$root/scripts/deps.sh"
# Line tables are debug information enough for a crash's stack; large unity batches build faster.
cmake -S "$root" -B "$root/build-run" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" \
    -DZENTARO_UNITY_BATCH_SIZE=32 -DZENTARO_TESTS=OFF -DZENTARO_BENCH=OFF >/dev/null
cmake --build "$root/build-run" -j "$jobs" --target zentaro
exec "$root/build-run/app/zentaro" "$@"
