#!/usr/bin/env bash
# What scripts/run.sh does before the program starts, in a copy of the checkout whose package step,
# cmake, ninja and program only log what they are asked to do: a run with nothing changed starts the
# program and runs nothing else, a changed source goes to ninja alone, a changed package list or build
# setting configures again, and a failed or overtaken build is never taken for a good one.
# Usage: RunScriptTest.sh SOURCE-DIR
set -euo pipefail
source=${1:?source folder}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/checkout
log=$work/log
failures=0
fail() {
    echo "FAIL: $*"
    failures=1
}

mkdir -p "$root/scripts" "$root/src/model" "$root/app" "$root/cmake" "$root/data/icons" "$work/bin"
cp "$source/scripts/run.sh" "$source/scripts/common.sh" "$root/scripts/"
touch "$root/src/model/Model.cpp" "$root/app/main.cpp" "$root/cmake/Testing.cmake" "$root/CMakeLists.txt" \
    "$root/data/icons/zentaro.svg"
printf '%s\n' '#!/usr/bin/env bash' 'echo packages >>"$RUN_LOG"' >"$root/scripts/deps.sh"
cat >"$work/bin/cmake" <<'EOF'
#!/usr/bin/env bash
echo configure >>"$RUN_LOG"
while [[ $# -gt 0 && $1 != -B ]]; do shift; done
mkdir -p "$2" && touch "$2/build.ninja"
EOF
# ninja "builds" the program; RUN_BUILD_FAILS makes it fail, RUN_EDIT_DURING_BUILD edits a source meanwhile.
cat >"$work/bin/ninja" <<'EOF'
#!/usr/bin/env bash
echo build >>"$RUN_LOG"
[[ -n ${RUN_EDIT_DURING_BUILD:-} ]] && touch "$RUN_EDIT_DURING_BUILD"
[[ -n ${RUN_BUILD_FAILS:-} ]] && exit 1
mkdir -p app
printf '%s\n' '#!/usr/bin/env bash' 'echo "program${*:+ $*}" >>"$RUN_LOG"' >app/zentaro
chmod +x app/zentaro
EOF
# touch as the system's; with RUN_STAMP_AHEAD set, the first new stamp of a build lies an hour ahead
# of the clock (a clock set back, or a file of a future time), and a wait on the tick that would last
# as long gives up after many ticks rather than hanging.
cat >"$work/bin/touch" <<EOF
#!/usr/bin/env bash
if [[ -n \${RUN_STAMP_AHEAD:-} && \$1 == *run.stamp.new && ! -e $work/ahead ]]; then
    : >$work/ahead
    exec $(type -P touch) -d @\$((\$(date +%s) + 3600)) "\$@"
fi
if [[ -n \${RUN_STAMP_AHEAD:-} && \$1 == *run.tick ]]; then
    echo >>$work/ticks
    [[ \$(wc -l <$work/ticks) -lt 1000 ]] || exit 1
fi
exec $(type -P touch) "\$@"
EOF
chmod +x "$work/bin/cmake" "$work/bin/ninja" "$work/bin/touch"
export PATH=$work/bin:$PATH RUN_LOG=$log

# run <what> <expected log, steps joined by ","> [run.sh arguments...]: runs run.sh from the checkout,
# or as ./run.sh from the scripts folder with RUN_FROM_SCRIPTS set.
run() {
    local what=$1 expected=$2
    shift 2
    : >"$log"
    if [[ -n ${RUN_FROM_SCRIPTS:-} ]]; then
        (cd "$root/scripts" && ./run.sh "$@") >"$work/out" 2>&1 || echo "failed" >>"$log"
    else
        (cd "$root" && scripts/run.sh "$@") >"$work/out" 2>&1 || echo "failed" >>"$log"
    fi
    local steps
    steps=$(paste -sd, "$log")
    [[ $steps == "$expected" ]] || fail "$what: ran '$steps', not '$expected'; it said: $(cat "$work/out")"
}

run "first run" "packages,configure,build,program model.dm2" model.dm2
grep -q "first run" "$work/out" || fail "the first run does not say what it does: $(cat "$work/out")"
run "second run" "program model.dm2" model.dm2
[[ ! -s $work/out ]] || fail "the second run printed: $(cat "$work/out")"
RUN_FROM_SCRIPTS=1 run "second run from the scripts folder" "program x.dm2" x.dm2
touch "$root/src/model/Model.cpp"
run "a changed source" "build,program"
run "after the rebuild" "program"
touch "$root/src/model/Added.cpp"
run "a new source" "build,program"
touch "$root/data/icons/zentaro.svg"
run "a changed icon" "build,program"
touch "$root/CMakeLists.txt"
run "a changed CMake file (ninja configures again itself)" "build,program"
touch "$root/scripts/deps.sh"
run "a changed package list" "packages,configure,build,program"
grep -q "changed" "$work/out" || fail "a changed package list is not told: $(cat "$work/out")"
touch "$root/scripts/common.sh"
run "changed build settings" "packages,configure,build,program"
run "nothing changed since" "program"

touch "$root/app/main.cpp"
RUN_BUILD_FAILS=1 run "a failed build" "build,failed"
run "after a failed build" "build,program"
run "after the mended build" "program"

touch "$root/src/model/Model.cpp"
RUN_EDIT_DURING_BUILD=$root/src/model/Model.cpp run "a source edited during a build" "build,program"
run "after a build that a later edit overtook" "build,program"

touch "$root/src/model/Model.cpp"
RUN_STAMP_AHEAD=1 run "a stamp ahead of the clock" "build,program"
RUN_STAMP_AHEAD=1 run "after a build whose stamp was ahead of the clock" "program"
touch "$root/src/model/Model.cpp"
run "a source edited after a build whose stamp was ahead of the clock" "build,program"

touch "$root/scripts/run.sh"
RUN_BUILD_FAILS=1 run "a failed build after new settings" "packages,configure,build,failed"
run "after a failed build with new settings" "packages,configure,build,program"
exit "$failures"
