#!/usr/bin/env bash
# Installs every Debian package the project needs; does nothing when all are present.
# With --test it also installs the packages only the tests need (outside readers of what the
# program writes).
set -euo pipefail

packages=(
    cmake ninja-build g++ clang libclang-rt-dev ccache mold pkg-config
    libgtest-dev libgmock-dev libbenchmark-dev
    qt6-base-dev qt6-svg-dev libqt6svg6 qt6-qpa-plugins libqscintilla2-qt6-dev
    duktape-dev unixodbc unixodbc-dev libjpeg-dev zlib1g-dev
    libpq-dev libmariadb-dev firebird-dev freetds-dev libpq5 libmariadb3 libfbclient2 libsybdb5
    xvfb xauth fonts-dejavu-core libgl1-mesa-dev dbus dbus-daemon
    postgresql mariadb-server firebird3.0-server sqlite3
    odbc-postgresql odbc-mariadb libsqliteodbc tdsodbc
    desktop-file-utils shared-mime-info
)
test_packages=(
    libreoffice-writer-nogui chromium pxlib-dev
    xdg-utils libfile-mimeinfo-perl strace groff-base
    openbox x11-utils xdotool
)
if [[ "${1:-}" == "--test" ]]; then
    packages+=("${test_packages[@]}")
fi

missing=()
for p in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
