#!/usr/bin/env bash
# Builds libjpeg-turbo for Windows from Debian's own source package, static,
# with SIMD, into build/cache/libjpeg-win. Does nothing when it is there.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cache="$root/build/cache"
prefix="$cache/libjpeg-win"
[ -f "$prefix/lib/libjpeg.a" ] && exit 0
source "$root/scripts/win-source-package.sh"

src=$(fetch_debian_source libjpeg-turbo "$cache/libjpeg-src")
cmake -S "$src" -B "$cache/libjpeg-build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-toolchain.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DWITH_SIMD=ON \
    -DWITH_JPEG8=OFF -DCMAKE_ASM_NASM_COMPILER=nasm -Wno-dev >/dev/null
cmake --build "$cache/libjpeg-build" -j2 >/dev/null
cmake --install "$cache/libjpeg-build" >/dev/null
echo "libjpeg-turbo for Windows: $prefix"
