# Shared by the scripts: checkout root, ccache settings and the configure/build step.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=true
export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-5G}
jobs=${ZENTARO_JOBS:-$(nproc)}

# build_tree <folder> [cmake options...]
build_tree() {
    local dir="$1"
    shift
    cmake -S "$root" -B "$root/$dir" -G Ninja "$@" >/dev/null
    cmake --build "$root/$dir" -j "$jobs"
}
