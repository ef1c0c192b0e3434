#!/usr/bin/env bash
# Builds libjpeg-turbo for Windows from Debian's own source package, static,
# with SIMD, into build/cache/libjpeg-win. Does nothing when it is there.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cache="$root/build/cache"
prefix="$cache/libjpeg-win"
[ -f "$prefix/lib/libjpeg.a" ] && exit 0

# A source entry beside each enabled binary one: same URIs and suites.
srclist=/etc/apt/sources.list.d/zavel-deb-src.sources
if ! apt-get source --print-uris libjpeg-turbo >/dev/null 2>&1; then
    : >"$srclist"
    for f in /etc/apt/sources.list.d/*.sources; do
        [ "$f" = "$srclist" ] && continue
        sed -n '/^Types:.*\bdeb\b/,/^$/p' "$f" | sed 's/^Types:.*/Types: deb-src/' >>"$srclist"
        echo >>"$srclist"
    done
    if [ -f /etc/apt/sources.list ]; then
        sed -n 's/^deb \(.*\)/deb-src \1/p' /etc/apt/sources.list >/etc/apt/sources.list.d/zavel-deb-src.list
    fi
    apt-get update -qq
fi

mkdir -p "$cache/libjpeg-src"
cd "$cache/libjpeg-src"
if ! ls -d libjpeg-turbo-*/ >/dev/null 2>&1; then
    apt-get source -qq libjpeg-turbo >/dev/null
fi
src=$(ls -d "$cache"/libjpeg-src/libjpeg-turbo-*/ | head -n 1)

cmake -S "$src" -B "$cache/libjpeg-build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-toolchain.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DWITH_SIMD=ON \
    -DWITH_JPEG8=OFF -DCMAKE_ASM_NASM_COMPILER=nasm -Wno-dev >/dev/null
cmake --build "$cache/libjpeg-build" -j2 >/dev/null
cmake --install "$cache/libjpeg-build" >/dev/null
echo "libjpeg-turbo for Windows: $prefix"
