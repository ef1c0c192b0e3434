# Sourced by the scripts that build (after install-deps.sh): every compiler
# call goes through ccache, keyed on paths inside the tree, so another clone
# of the same code, or a tree built before, compiles only what changed.
# Expects $root, the tree's top folder.
export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
