#!/usr/bin/env bash
# Installs what is missing, builds and starts the program; an optional argument is a file to open.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
bash "$root/scripts/deps.sh"
build_tree build -DCMAKE_BUILD_TYPE=Debug
exec "$root/build/app/zentaro" "$@"
