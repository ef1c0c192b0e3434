#!/usr/bin/env bash
# Installs what the Windows build needs, builds the Windows image libraries
# once, and builds zavel.exe.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/install-deps.sh
source scripts/build-env.sh
bash scripts/build-libjpeg-win.sh
bash scripts/build-imagelibs-win.sh
cmake --preset windows >/dev/null
cmake --build --preset windows -j2 --target zavel >/dev/null
