#!/usr/bin/env bash
# check-bench.sh <program> <filter> [case:counter ...]: runs the benchmark cases the filter matches
# once each (those with fixed rounds run their rounds) and fails when the program fails, when no
# case ran, when a case reports an error or a skip, or when a case whose name holds `case` lacks
# `counter` or gives it as zero or less (each such pair must meet at least one case). Times are
# never looked at.
set -euo pipefail
program=$1
filter=$2
shift 2
out=$(mktemp)
trap 'rm -f "$out"' EXIT
if ! "$program" --benchmark_filter="$filter" --benchmark_min_time=0.000001 --benchmark_format=json >"$out"; then
    echo "check-bench: $program failed"
    cat "$out"
    exit 1
fi
awk -v wanted="$*" '
    function finish() {
        if (name == "") return
        ++cases
        if (failed) {
            printf "check-bench: %s failed: %s\n", name, message
            bad = 1
        }
        for (i = 1; i <= pairs; i++) {
            if (index(name, pairCase[i]) == 0) continue
            met[i] = 1
            if (!(pairCounter[i] in counter) || counter[pairCounter[i]] + 0 <= 0) {
                printf "check-bench: %s made no %s\n", name, pairCounter[i]
                bad = 1
            }
        }
        name = ""
    }
    BEGIN {
        pairs = split(wanted, list, " ")
        for (i = 1; i <= pairs; i++) {
            split(list[i], parts, ":")
            pairCase[i] = parts[1]
            pairCounter[i] = parts[2]
        }
    }
    /^ *"name": / {
        finish()
        name = $0
        sub(/^ *"name": "/, "", name)
        sub(/",?$/, "", name)
        failed = 0
        message = ""
        delete counter
    }
    /^ *"(error_occurred|skipped)": true/ { failed = 1 }
    /^ *"(error_message|skip_message)": / { message = $0 }
    /^ *"[A-Za-z_0-9]+": -?[0-9.]/ {
        key = $1
        gsub(/[":]/, "", key)
        value = $2
        sub(/,$/, "", value)
        counter[key] = value
    }
    END {
        finish()
        if (cases == 0) {
            print "check-bench: no case ran"
            bad = 1
        }
        for (i = 1; i <= pairs; i++) {
            if (!met[i]) {
                printf "check-bench: no case %s ran\n", pairCase[i]
                bad = 1
            }
        }
        if (!bad) printf "check-bench: %d cases ran\n", cases
        exit bad
    }' "$out"
