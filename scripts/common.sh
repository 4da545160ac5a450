# Shared by the scripts: checkout root, ccache settings and the configure/build step.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=true
export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-8G}
# The compiler's dependency file (every tree passes -MD) keys the cache: a miss costs no extra
# preprocessor run.
export CCACHE_DEPEND=${CCACHE_DEPEND:-true}
jobs=${ZENTARO_JOBS:-$(nproc)}

# The program as it ships: optimised, assertions off, line tables as debug information (enough for a
# crash's stack); large unity batches build faster. run.sh builds it so and test.sh tests it so.
optimised=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG"
    "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" -DZENTARO_UNITY_BATCH_SIZE=32)

# build_tree <folder> [cmake options...]
build_tree() {
    local dir="$1"
    shift
    cmake -S "$root" -B "$root/$dir" -G Ninja "$@" >/dev/null
    # ZENTARO_JOBS is read here too, so that it may be set after sourcing this file.
    cmake --build "$root/$dir" -j "${ZENTARO_JOBS:-$jobs}"
}
