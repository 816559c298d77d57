# Sourced by the build scripts: where ccache is installed (the test scripts
# install it), compilations are cached outside the tree, in ccache's own
# folder, so that a second run or a fresh clone recompiles only what
# changed. Paths under the repository are hashed relative to it.
# (Without it, a build folder that used it forgets it.)
# Builds with debug information (the sanitizer and fuzz builds) name the
# repository's folder in it; written as "." instead, their objects no longer
# depend on where the clone is, and ccache need not hash the working folder:
# a fresh clone elsewhere reuses them too.
if command -v ccache >/dev/null; then
    compiler_cache=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache
        "-DCMAKE_C_FLAGS=-fdebug-prefix-map=$repo=." "-DCMAKE_CXX_FLAGS=-fdebug-prefix-map=$repo=.")
    export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$repo}
    export CCACHE_NOHASHDIR=1
else
    compiler_cache=(-UCMAKE_C_COMPILER_LAUNCHER -UCMAKE_CXX_COMPILER_LAUNCHER)
fi
