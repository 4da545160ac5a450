#!/usr/bin/env bash
# The include check passes on the checkout and fails on each planted violation, naming it.
set -uo pipefail
root=${1:?checkout root}
check="$root/scripts/check-includes.sh"
failures=0

if ! out=$(bash "$check" "$root"); then
    echo "the checkout breaks the include rules:"
    echo "$out"
    failures=1
fi

# Runs the check on the planted tree and removes it. expected: "ok" or a text the report must
# hold, after the optional place.
expect() {
    local tree=$1 expected=$2 what=$3 place=${4:-} out status
    out=$(bash "$check" "$tree")
    status=$?
    if [[ "$expected" == ok ]]; then
        if [[ $status -ne 0 ]]; then
            echo "FAIL: $what was refused: $out"
            failures=1
        fi
    elif [[ $status -eq 0 || "$out" != *"$place"*"$expected"* ]]; then
        echo "FAIL: $what should be refused with '$expected'; got status $status: $out"
        failures=1
    fi
    rm -rf "$tree"
}

# file | include line | expected: "ok" or a text the report must hold
cases=(
    'src/model/common/A.h|#include "shell/forms/B.h"|includes shell/forms/B.h from a higher layer'
    'src/project/settings/A.cpp|#include "diagram/canvas/ICanvas.h"|from a higher layer'
    'src/generator/x/A.cpp|#include "scripting/host/H.h"|from a higher layer'
    'src/diagram/shapes/A.cpp|#include "diagram/qt/QtCanvas.h"|from a higher layer'
    'src/shell/logic/design/A.cpp|#include "shell/forms/TForm_predek.h"|from a higher layer'
    'src/project/settings/A.cpp|#include <QString>|plain library includes the Qt header QString'
    'src/shell/logic/design/A.cpp|  #  include <QtCore/QObject>|plain library includes the Qt header QtCore/QObject'
    'src/diagram/context/A.cpp|#include <Qsci/qsciscintilla.h>|Qt header Qsci/qsciscintilla.h'
    'src/versions/list/A.cpp|#include "generator/engine/E.h"|ok'
    'src/diagram/qt/A.cpp|#include <QPainter>|ok'
    'src/shell/forms/A.cpp|#include "shell/logic/forms/L.h"|ok'
    'src/editors/ui/A.cpp|#include <QWidget>|ok'
    'app/main.cpp|#include "shell/mainwindow/Tf_mdimain.h"|ok'
    'src/model/common/A.h|#include <queue>|ok'
)
for entry in "${cases[@]}"; do
    IFS='|' read -r file line expected <<<"$entry"
    tree=$(mktemp -d)
    mkdir -p "$tree/$(dirname "$file")" "$tree/src" "$tree/app"
    printf '#pragma once\n%s\n' "$line" >"$tree/$file"
    expect "$tree" "$expected" "$file with '$line'" "${file#src/}:2:"
done

# Folder cycles: each case plants files (path=include, ';' between files) and an allowed list.
cycle_cases=(
    'src/project/aa/A.h=project/bb/B.h;src/project/bb/B.h=project/aa/A.h||folder cycle: project/aa -> project/bb -> project/aa (project/aa/A.h:2, project/bb/B.h:2)'
    'src/diagram/x/A.cpp=diagram/y/B.h;src/diagram/y/B.cpp=diagram/z/C.h;src/diagram/z/C.cpp=diagram/x/A.h||folder cycle: diagram/x -> diagram/y -> diagram/z -> diagram/x'
    'src/model/aa/A.h=model/bb/B.h;src/model/bb/B.h=model/common/T.h;src/model/common/T.h=model/common/U.h||ok'
    'src/project/aa/A.h=project/bb/B.h;src/project/bb/B.h=project/aa/A.h|project/bb -> project/aa|ok'
)
for entry in "${cycle_cases[@]}"; do
    IFS='|' read -r plants allow expected <<<"$entry"
    tree=$(mktemp -d)
    mkdir -p "$tree/src" "$tree/app" "$tree/scripts"
    IFS=';' read -ra files <<<"$plants"
    for plant in "${files[@]}"; do
        file=${plant%%=*}
        mkdir -p "$tree/$(dirname "$file")"
        printf '#pragma once\n#include "%s"\n' "${plant#*=}" >"$tree/$file"
    done
    [[ -n "$allow" ]] && printf '# known\n%s\n' "$allow" >"$tree/scripts/include-cycles.allowed"
    expect "$tree" "$expected" "'$plants' (allowed '$allow')"
done
exit $failures
