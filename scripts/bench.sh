#!/usr/bin/env bash
# Builds and runs the benchmarks: our routines against named peers on the
# same input in one process (giflib, stb_image, libjpeg-turbo, OpenCV;
# Pillow through the system Python). Extra arguments go to Google Benchmark,
# for example --benchmark_filter='^(reduce|rotate)'.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/install-deps.sh --bench
cmake --preset bench >/dev/null
cmake --build --preset bench -j2 --target zavel_bench
build/bench/zavel_bench "$@"
