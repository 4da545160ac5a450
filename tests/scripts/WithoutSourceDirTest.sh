#!/usr/bin/env bash
# A test program run by hand, away from ctest: without ZENTARO_SOURCE_DIR it finds the checkout it
# was built from and its tests pass; with a variable that names no checkout every test is skipped
# with a message naming the variable. Neither run may crash.
# Usage: WithoutSourceDirTest.sh PROGRAM FILTER
set -uo pipefail
program=$1
filter=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch" || exit 1

env -u ZENTARO_SOURCE_DIR "$program" --gtest_filter="$filter" >"$scratch/found.log" 2>&1
status=$?
if [ $status -ne 0 ]; then
    echo "without ZENTARO_SOURCE_DIR $program ended with $status:"
    tail -n 40 "$scratch/found.log"
    exit 1
fi
if ! grep -q '^\[  PASSED  \] [1-9]' "$scratch/found.log"; then
    echo "without ZENTARO_SOURCE_DIR $program ran no test of $filter:"
    tail -n 20 "$scratch/found.log"
    exit 1
fi

ZENTARO_SOURCE_DIR="$scratch/no-checkout" "$program" >"$scratch/skipped.log" 2>&1
status=$?
if [ $status -ne 0 ] || ! grep -q 'ZENTARO_SOURCE_DIR names .*no-checkout' "$scratch/skipped.log" ||
    grep -q '^\[ RUN      \]' "$scratch/skipped.log"; then
    echo "with ZENTARO_SOURCE_DIR naming no checkout $program ended with $status and did not skip every test:"
    tail -n 40 "$scratch/skipped.log"
    exit 1
fi
