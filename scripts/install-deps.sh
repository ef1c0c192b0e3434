#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the run need.
# Idempotent: when everything is present it only checks and returns.
#   scripts/install-deps.sh          what the build, the tests and the run need
#   scripts/install-deps.sh --bench  that and the benchmarks' peers
set -euo pipefail

packages=(
    cmake ninja-build make pkg-config dpkg-dev python3 ccache
    g++ clang libclang-rt-14-dev
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
    nasm
    googletest libbenchmark-dev
    libjpeg62-turbo-dev libgif-dev libstb-dev libspng-dev libwebp-dev libdeflate-dev zlib1g-dev webp
    wine wine64 msitools wixl zip unzip
    xvfb xdotool libx11-dev x11-apps x11-utils x11-xserver-utils imagemagick xcompmgr
)
bench_packages=(libopencv-dev python3-pil libpng-dev)

case "${1:-}" in
    "") ;;
    --bench) packages+=("${bench_packages[@]}") ;;
    *) echo "usage: $0 [--bench]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if ((${#missing[@]})); then
    echo "installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    # Another install running on the machine holds the package lock: wait for it.
    apt-get -o DPkg::Lock::Timeout=600 update -qq
    apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
