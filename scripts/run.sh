#!/usr/bin/env bash
# Installs what is missing, builds the program alone (optimised, in build-run/) and starts it; an
# optional argument is a file to open. The stamp marks the start of the last good build: while no
# file the build reads is newer, the program starts at once, with no other program run before it;
# while these scripts (the package list, the build settings) are not newer, a changed source goes
# straight to ninja, which rebuilds what changed and configures again when a CMake file changed.
set -euo pipefail
case ${BASH_SOURCE[0]} in
    */*) scripts=${BASH_SOURCE[0]%/*} ;;
    *) scripts=. ;;
esac
tree=$scripts/../build-run
stamp=$tree/run.stamp
settings=("$scripts/deps.sh" "$scripts/common.sh" "$scripts/run.sh")
if [[ -f $stamp && -x $tree/app/zentaro && -z $(find "$scripts/../src" "$scripts/../app" "$scripts/../cmake" \
    "$scripts/../CMakeLists.txt" "$scripts/../data/icons" "${settings[@]}" -newer "$stamp" -print -quit) ]]; then
    exec "$tree/app/zentaro" "$@"
fi

source "$scripts/common.sh"
tree=$root/build-run
if [[ ! -f $stamp || -n $(find "${settings[@]}" -newer "$stamp" -print -quit) ]]; then
    if [[ ! -f $tree/build.ninja ]]; then
        echo "run.sh: first run: installs the missing Debian packages, then configures and builds the program"
        echo "        (optimised, in build-run/). The first build takes several minutes; later runs rebuild"
        echo "        only what changed and start at once."
    else
        echo "run.sh: the package list or the build settings changed: checking the packages, configuring again."
    fi
    rm -f "$stamp"
    bash "$root/scripts/deps.sh"
    cmake -S "$root" -B "$tree" -G Ninja "${optimised[@]}" -DZENTARO_TESTS=OFF -DZENTARO_BENCH=OFF >/dev/null
fi
touch "$stamp.new"
# A file's time has the clock's tick as its grain: an edit made during the build in the stamp's own
# tick would not be newer than it. The build starts once the clock has passed that tick. A stamp ahead
# of the clock (the clock set back meanwhile) takes the clock's time again rather than being waited for.
until [[ $tree/run.tick -nt $stamp.new ]]; do
    touch "$tree/run.tick"
    if [[ $tree/run.tick -ot $stamp.new ]]; then
        touch "$stamp.new"
    fi
done
(cd "$tree" && ninja -j "$jobs" zentaro)
mv "$stamp.new" "$stamp"
exec "$tree/app/zentaro" "$@"
