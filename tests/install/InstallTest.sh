#!/usr/bin/env bash
# InstallTest.sh <build-dir> <source-dir>, on a session bus of its own (dbus-run-session): installs the
# build into a temporary prefix (with a blank in its name, as a user's folder may have) and checks what
# a desktop needs of it, then starts the installed program on the installed sample model (offscreen,
# traced: it reads its data from the prefix, never from the source tree, and writes nothing there) and
# opens the sample once more through xdg-open under Xvfb, as a file manager would: with the file types
# as the install left them and the prefix's bin folder not on PATH.
set -euo pipefail
build=${1:?build folder}
source=${2:?source folder}

work=$(mktemp -d)
program_pid=
cleanup() {
    [[ -n $program_pid ]] && kill "$program_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=1
}

# What the install takes is made by building the program alone, as scripts/run.sh does.
if inputs=$(ninja -C "$build" -t inputs zentaro 2>/dev/null); then
    grep -qx "app/zentaro_icons" <<<"$inputs" || fail "building the program alone leaves out the icons"
fi

prefix="$work/my prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log"
share=$prefix/share
sample=$share/zentaro/samples/sample.dm2

for file in bin/zentaro share/zentaro/Zentaro.TS2 share/zentaro/splash1.svg share/zentaro/help/index.html \
    share/zentaro/samples/sample.dm2 share/applications/zentaro.desktop share/mime/packages/zentaro.xml \
    share/icons/hicolor/scalable/apps/zentaro.svg share/man/man1/zentaro.1; do
    [[ -f $prefix/$file ]] || fail "$file is not installed"
done
[[ -x $prefix/bin/zentaro ]] || fail "bin/zentaro is not a program"

# A PNG's width and height stand in its header at bytes 16 to 23.
for size in 16 22 24 32 48 64 128 256; do
    png=$share/icons/hicolor/${size}x${size}/apps/zentaro.png
    if [[ ! -f $png ]]; then
        fail "no ${size}x${size} icon"
        continue
    fi
    read -r w h < <(od -An -tu4 --endian=big -j16 -N8 "$png")
    [[ "$w $h" == "$size $size" ]] || fail "the ${size}x${size} icon is ${w}x${h}"
done

desktop-file-validate "$share/applications/zentaro.desktop" || fail "the desktop entry is not valid"
exec_line=$(grep '^Exec=' "$share/applications/zentaro.desktop")
[[ $exec_line == "Exec=\"$prefix/bin/zentaro\" %F" ]] || fail "the desktop entry starts $exec_line"
grep -qxF "$share/applications/zentaro.desktop" "$build/install_manifest.txt" ||
    fail "the desktop entry is not in the install manifest"
warnings=$(groff -man -Tutf8 -ww -z "$share/man/man1/zentaro.1" 2>&1)
[[ -z $warnings ]] || fail "the manual page: $warnings"

# The file types, as a desktop finds them in the prefix.
unset XDG_CURRENT_DESKTOP DESKTOP_SESSION KDE_FULL_SESSION GNOME_DESKTOP_SESSION_ID
export XDG_DATA_DIRS=$share:/usr/share
export XDG_DATA_HOME=$work/home/data XDG_CONFIG_HOME=$work/home/config ZENTARO_CONFIG_DIR=$work/config
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$work/types"
cp "$sample" "$work/types/model.dm2"
cp "$sample" "$work/types/older.dmr"
echo '<?xml version="1.0"?><MODEL/>' >"$work/types/model.dmx"
echo 'project' >"$work/types/versions.dp2"
echo 'layout' >"$work/types/diagram.la2"
for pair in model.dm2=application/x-zentaro-model older.dmr=application/x-zentaro-model \
    model.dmx=application/x-zentaro-xml-model versions.dp2=application/x-zentaro-project \
    diagram.la2=application/x-zentaro-layout; do
    type=$(xdg-mime query filetype "$work/types/${pair%%=*}")
    [[ $type == "${pair#*=}" ]] || fail "${pair%%=*} is of type '$type', not ${pair#*=}"
done
# The handlers as the install recorded them (xdg-mime's own look-up cuts a folder name at its blanks).
for type in application/x-zentaro-model application/x-zentaro-xml-model application/x-zentaro-project; do
    grep -qx "$type=zentaro.desktop;" "$share/applications/mimeinfo.cache" ||
        fail "$type has no handler in the prefix's menu database"
done

# Answers of the running program over the session bus; empty while it is not there.
ask() {
    local path=$1 interface=$2 member=$3
    shift 3
    dbus-send --session --print-reply=literal --reply-timeout=10000 --dest=org.zentaro.Zentaro2 "$path" \
        "$interface.$member" "$@" 2>/dev/null |
        sed -E 's/^ *variant +//; s/^ *(int32|string|object path) +//; s/^"//; s/"$//' || true
}
# Waits until the program shows one model, checks that it is the sample, and ends it.
expect_sample_open() {
    local what=$1 count="" waited
    for ((waited = 0; waited < 600; waited++)); do
        count=$(ask /Command2 org.zentaro.ICommand2 ModelCount)
        [[ $count == 1 ]] && break
        kill -0 "$program_pid" 2>/dev/null || break
        sleep 0.1
    done
    if [[ $count != 1 ]]; then
        fail "$what: the program did not open the sample (models: '${count}')"
        return
    fi
    local model file entities
    model=$(ask /Command2 org.zentaro.ICommand2 Model int32:0)
    file=$(ask "$model" org.zentaro.IModel ModelFileName)
    [[ $file == "$sample" ]] || fail "$what: the model's file is '$file'"
    entities=$(ask "$model" org.zentaro.IModel EntityCount)
    [[ $entities =~ ^[1-9][0-9]*$ ]] || fail "$what: the sample shows '$entities' entities"
    ask /Command2 org.zentaro.ICommand2 Exit >/dev/null
    for ((waited = 0; waited < 300; waited++)); do
        kill -0 "$program_pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$program_pid" 2>/dev/null; then
        fail "$what: the program did not end"
    fi
    wait "$program_pid" 2>/dev/null || true
    program_pid=
}

before=$(cd "$prefix" && find . -type f -print0 | sort -z | xargs -0 sha256sum)

QT_QPA_PLATFORM=offscreen strace -f -qq -e trace=open,openat,creat,rename,renameat,renameat2,unlink,unlinkat,mkdir \
    -o "$work/trace" "$prefix/bin/zentaro" "$sample" >"$work/program.log" 2>&1 &
program_pid=$!
expect_sample_open "offscreen"
grep -q "\"$share/zentaro/Zentaro.TS2\", O_RDONLY" "$work/trace" ||
    fail "the installed program did not read the definitions of $share/zentaro"
if grep -F "\"$source/data" "$work/trace" >"$work/source-reads"; then
    fail "the installed program reached into the source tree: $(head -n 3 "$work/source-reads")"
fi
if grep -E "\"$share/zentaro[^\"]*\", [^)]*(O_WRONLY|O_RDWR|O_CREAT)|(rename|unlink|mkdir)[a-z]*\([^)]*\"$share/zentaro" \
    "$work/trace" >"$work/writes"; then
    fail "the installed program wrote into its data folder: $(head -n 3 "$work/writes")"
fi

# A double click in a file manager: xdg-open finds the handler of the sample's type and starts it.
if command -v xvfb-run >/dev/null; then
    xvfb-run -a -s "-screen 0 1280x900x24" xdg-open "$sample" >"$work/xdg-open.log" 2>&1 &
    program_pid=$!
    expect_sample_open "xdg-open"
    # xvfb-run ends with the program; its log says what went wrong otherwise.
    [[ $failures == 0 ]] || cat "$work/xdg-open.log"
else
    echo "xvfb-run is missing: the xdg-open check is skipped"
fi

after=$(cd "$prefix" && find . -type f -print0 | sort -z | xargs -0 sha256sum)
[[ $before == "$after" ]] || fail "files of the prefix changed: $(diff <(echo "$before") <(echo "$after") | head -n 5)"

if [[ $failures != 0 ]]; then
    echo "--- program output"
    cat "$work/program.log"
fi
exit "$failures"
