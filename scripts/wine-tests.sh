#!/usr/bin/env bash
# Runs the Windows tests under Wine on the rig, optionally a subset:
#   scripts/wine-tests.sh 'IconBar*:Tooltip*'
# Build first: cmake --preset windows && cmake --build --preset windows -j2
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/wine-rig.sh"
trap rig_stop EXIT
rig_start
(cd "$RIG_DIR" && timeout 600 wine "$root/build/windows/zavel_win_tests.exe" --gtest_filter="${1:-*}") 2>&1 | tr -d '\r'
exit "${PIPESTATUS[0]}"
