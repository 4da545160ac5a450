#!/usr/bin/env bash
# check-includes.sh [root]: reads the include lines of src/ and app/ under root (the checkout by
# default) and fails, listing each offence, when a file includes from a layer above its own, when
# a file of a plain library includes a Qt header, or when folders of src/ include each other in a
# cycle. The layers, lowest first:
#   0 model   1 project   2 generator, versions   3 scripting, reveng   4 diagram
#   5 editors/logic, shell/logic   6 Qt views (diagram/qt, editors, shell, any */ui)   7 app
# root/scripts/include-cycles.allowed names folder includes ("from -> to", '#' comments) that are
# left out of the cycle search: known cycles still to be broken.
set -euo pipefail
root=${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}
allowed="$root/scripts/include-cycles.allowed"
[[ -f "$allowed" ]] || allowed=/dev/null

find "$root/src" "$root/app" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 2>/dev/null | sort -z |
    xargs -0 -r grep -HnE '^[[:space:]]*#[[:space:]]*include' |
    awk -v root="$root/" -v allowed="$allowed" '
    function folder(p) {
        sub(/\/[^\/]*$/, "", p)
        return p
    }
    # Depth-first search of the folder graph; a folder met again on the current path closes a cycle.
    function visit(v,    i, w, k, text) {
        state[v] = 1
        path[++depth] = v
        for (i = 1; i <= outs[v]; i++) {
            w = out[v, i]
            if (state[w] == 1) {
                text = ""
                for (k = depth; path[k] != w; k--) {}
                for (; k <= depth; k++) {
                    text = text path[k] " -> "
                }
                printf "folder cycle: %s%s (", text, w
                for (k = depth; path[k] != w; k--) {}
                for (; k <= depth; k++) {
                    printf "%s%s", (path[k] == w ? "" : ", "), site[path[k], (k < depth ? path[k + 1] : w)]
                }
                print ")"
                bad = 1
            } else if (state[w] == 0) {
                visit(w)
            }
        }
        depth--
        state[v] = 2
    }
    BEGIN {
        while ((getline entry < allowed) > 0) {
            sub(/#.*/, "", entry)
            gsub(/[[:space:]]/, "", entry)
            if (entry != "") skip[entry] = 1
        }
    }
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
        from = folder(rel)
        if (own < 7 && !(from in known)) {
            known[from] = 1
            folders[++folderCount] = from
        }
        if (match(text, /"[^"]+"/)) {
            target = substr(text, RSTART + 1, RLENGTH - 2)
            to = folder(target)
            if (own < 7 && to != from && index(target, "/") > 0 && !((from, to) in site)) {
                site[from, to] = rel ":" line
                edges[++edgeCount] = from SUBSEP to
            }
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
    END {
        for (e = 1; e <= edgeCount; e++) {
            split(edges[e], pair, SUBSEP)
            if (!(pair[2] in known) || ((pair[1] "->" pair[2]) in skip)) continue
            out[pair[1], ++outs[pair[1]]] = pair[2]
        }
        for (n = 1; n <= folderCount; n++) {
            if (state[folders[n]] == 0) visit(folders[n])
        }
        exit bad
    }'
