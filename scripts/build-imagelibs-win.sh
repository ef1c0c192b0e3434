#!/usr/bin/env bash
# Builds zlib, libspng, libwebp (with its demuxer) and libdeflate for
# Windows from Debian's own source packages, static, into
# build/cache/imagelibs-win (include/, lib/). Builds only what is not there.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cache="$root/build/cache"
prefix="$cache/imagelibs-win"
[ -f "$prefix/lib/libwebpdemux.a" ] && [ -f "$prefix/lib/libdeflate.a" ] && exit 0
source "$root/scripts/win-source-package.sh"
host=x86_64-w64-mingw32
mkdir -p "$prefix/include" "$prefix/lib"

# Compiles C files into a static library: name, flags..., --, files...
static_library() {
    local name=$1 objects=() flags=() file
    shift
    while [ "$1" != -- ]; do flags+=("$1"); shift; done
    shift
    mkdir -p "$cache/$name-build"
    for file in "$@"; do
        objects+=("$cache/$name-build/$(basename "$file" .c).o")
        "$host-gcc" -O2 "${flags[@]}" -c "$file" -o "${objects[-1]}"
    done
    rm -f "$prefix/lib/lib$name.a"
    "$host-ar" rcs "$prefix/lib/lib$name.a" "${objects[@]}"
}

# zlib: the library's own files (Debian's source has no MinGW makefile).
if [ ! -f "$prefix/lib/libwebpdemux.a" ]; then
src=$(fetch_debian_source zlib "$cache/zlib-src")
static_library z -- "$src"/{adler32,compress,crc32,deflate,gzclose,gzlib,gzread,gzwrite,infback,inffast,inflate,inftrees,trees,uncompr,zutil}.c
cp "$src/zlib.h" "$src/zconf.h" "$prefix/include/"

# libspng is one C file; SPNG_STATIC keeps its functions from being
# declared as imported from a DLL.
src=$(fetch_debian_source libspng "$cache/spng-src")
static_library spng -DSPNG_STATIC -I"$prefix/include" -- "$src/spng/spng.c"
cp "$src/spng/spng.h" "$prefix/include/"

# libwebp: the decoder and the demuxer; the encoder comes along, the tools do not.
src=$(fetch_debian_source libwebp "$cache/webp-src")
cmake -S "$src" -B "$cache/webp-build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-toolchain.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF \
    -DWEBP_BUILD_ANIM_UTILS=OFF -DWEBP_BUILD_CWEBP=OFF -DWEBP_BUILD_DWEBP=OFF -DWEBP_BUILD_GIF2WEBP=OFF \
    -DWEBP_BUILD_IMG2WEBP=OFF -DWEBP_BUILD_VWEBP=OFF -DWEBP_BUILD_WEBPINFO=OFF -DWEBP_BUILD_WEBPMUX=OFF \
    -DWEBP_BUILD_EXTRAS=OFF -DWEBP_BUILD_LIBWEBPMUX=OFF -Wno-dev >/dev/null
cmake --build "$cache/webp-build" -j2 >/dev/null
cmake --install "$cache/webp-build" >/dev/null
fi

# libdeflate: its own makefile knows MinGW and names the static library
# the Windows way; only that is built.
src=$(fetch_debian_source libdeflate "$cache/deflate-src")
make -C "$src" -j2 CC="$host-gcc" AR="$host-ar" libdeflatestatic.lib >/dev/null
cp "$src/libdeflatestatic.lib" "$prefix/lib/libdeflate.a"
cp "$src/libdeflate.h" "$prefix/include/"
echo "zlib, libspng, libwebp, libdeflate for Windows: $prefix"
