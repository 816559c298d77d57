# Sourced by the build scripts: where ccache is installed (the test scripts
# install it), compilations are cached outside the tree, in ccache's own
# folder, so that a second run or a fresh clone recompiles only what
# changed. Paths under the repository are hashed relative to it.
# (Without it, a build folder that used it forgets it.)
if command -v ccache >/dev/null; then
    compiler_cache=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$repo}
else
    compiler_cache=(-UCMAKE_C_COMPILER_LAUNCHER -UCMAKE_CXX_COMPILER_LAUNCHER)
fi
