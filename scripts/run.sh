#!/usr/bin/env bash
# Installs what is missing, builds the program alone (optimised, in build-run/) and starts it; an
# optional argument is a file to open. A later run with the package list and build settings of the
# last good build skips the packages and the configure step, and starts the program at once when no
# file the build reads is newer than that build; otherwise ninja rebuilds what changed.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
tree=$root/build-run
options=("${optimised[@]}" -DZENTARO_TESTS=OFF -DZENTARO_BENCH=OFF)
stamp=$tree/run.stamp
key="$(cksum <"$root/scripts/deps.sh") ${options[*]}"

if [[ -f $stamp && "$(<"$stamp")" == "$key" && -x $tree/app/zentaro ]]; then
    if [[ -z $(find "$root/src" "$root/app" "$root/cmake" "$root/CMakeLists.txt" -newer "$stamp" -print -quit) ]]; then
        exec "$tree/app/zentaro" "$@"
    fi
else
    if [[ ! -f $tree/build.ninja ]]; then
        echo "run.sh: first run: installs the missing Debian packages, then configures and builds the program"
        echo "        (optimised, in build-run/). The first build takes several minutes; later runs rebuild"
        echo "        only what changed and start at once."
    else
        echo "run.sh: the package list or the build settings changed: checking the packages, configuring again."
    fi
    rm -f "$stamp"
    bash "$root/scripts/deps.sh"
    cmake -S "$root" -B "$tree" -G Ninja "${options[@]}" >/dev/null
fi
# The stamp's time is the build's start: a file saved while it runs counts as changed next time.
echo "$key" >"$stamp.new"
(cd "$tree" && ninja -j "$jobs" zentaro)
mv "$stamp.new" "$stamp"
exec "$tree/app/zentaro" "$@"
