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
    out=$(bash "$check" "$tree")
    status=$?
    if [[ "$expected" == ok ]]; then
        if [[ $status -ne 0 ]]; then
            echo "FAIL: $file with '$line' was refused: $out"
            failures=1
        fi
    elif [[ $status -eq 0 || "$out" != *"${file#src/}:2:"*"$expected"* ]]; then
        echo "FAIL: $file with '$line' should be refused with '$expected'; got status $status: $out"
        failures=1
    fi
    rm -rf "$tree"
done
exit $failures
