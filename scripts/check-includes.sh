#!/usr/bin/env bash
# check-includes.sh [root]: reads the include lines of src/ and app/ under root (the checkout by
# default) and fails, listing each offence, when a file includes from a layer above its own or
# when a file of a plain library includes a Qt header. The layers, lowest first:
#   0 model   1 project   2 generator, versions   3 scripting, reveng   4 diagram
#   5 editors/logic, shell/logic   6 Qt views (diagram/qt, editors, shell, any */ui)   7 app
set -euo pipefail
root=${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}

find "$root/src" "$root/app" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 2>/dev/null | sort -z |
    xargs -0 -r grep -HnE '^[[:space:]]*#[[:space:]]*include' |
    awk -v root="$root/" '
    # The layer of a path below src/ (or "app/..."); -1 for a folder outside the order.
    function layer(p) {
        if (p ~ /^app\//) return 7
        if (p ~ /(^|\/)ui\// || p ~ /^diagram\/qt\//) return 6
        if (p ~ /^(editors|shell)\/logic\//) return 5
        if (p ~ /^(editors|shell)\//) return 6
        if (p ~ /^diagram\//) return 4
        if (p ~ /^(scripting|reveng)\//) return 3
        if (p ~ /^(generator|versions)\//) return 2
        if (p ~ /^project\//) return 1
        if (p ~ /^model\//) return 0
        return -1
    }
    {
        # file:line:text; the text may hold colons of its own.
        first = index($0, ":")
        file = substr($0, 1, first - 1)
        rest = substr($0, first + 1)
        second = index(rest, ":")
        line = substr(rest, 1, second - 1)
        text = substr(rest, second + 1)
        rel = file
        if (index(rel, root) == 1) rel = substr(rel, length(root) + 1)
        sub(/^src\//, "", rel)
        own = layer(rel)
        if (own < 0) next
        if (match(text, /"[^"]+"/)) {
            target = substr(text, RSTART + 1, RLENGTH - 2)
            theirs = layer(target)
            if (theirs > own) {
                printf "%s:%s: includes %s from a higher layer (%d above %d)\n", rel, line, target, theirs, own
                bad = 1
            }
        } else if (own <= 5 && match(text, /<(Q[A-Za-z]*|Qt[A-Za-z]*\/[^>]*|Qsci\/[^>]*)>/)) {
            printf "%s:%s: a plain library includes the Qt header %s\n", rel, line, substr(text, RSTART + 1, RLENGTH - 2)
            bad = 1
        }
    }
    END { exit bad }'
