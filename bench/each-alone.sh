#!/usr/bin/env bash
# Runs each benchmark case of a benchmark program in a fresh process of its own, as a user's first
# run of it: memory freed by an earlier case is not there to reuse. Pass the CPU list to pin to in
# CPUS (taskset -c), e.g. CPUS=6 bench/each-alone.sh build-rel/bench/ReportBench 'Html/10000/'.
set -euo pipefail
program=$1
filter=${2:-.}
shift $(($# > 1 ? 2 : 1))
pin=()
if [[ -n ${CPUS:-} ]]; then
    pin=(taskset -c "$CPUS")
fi
"$program" --benchmark_list_tests --benchmark_filter="$filter" | while read -r name; do
    "${pin[@]}" "$program" --benchmark_filter="^${name}\$" "$@" 2>&1 | grep -E "^(BM_|[A-Z][A-Za-z]*/)" || true
done
