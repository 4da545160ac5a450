#!/usr/bin/env bash
# Installs what is missing, builds the program alone (optimised, in build-run/) and starts it; an
# optional argument is a file to open. A second run starts at once.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
bash "$root/scripts/deps.sh"
cmake -S "$root" -B "$root/build-run" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZENTARO_TESTS=OFF \
    -DZENTARO_BENCH=OFF >/dev/null
cmake --build "$root/build-run" -j "$jobs" --target zentaro
exec "$root/build-run/app/zentaro" "$@"
