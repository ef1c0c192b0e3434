#!/usr/bin/env bash
# Runs Windows tests under Wine at another DPI, in a Wine prefix of its own:
#   scripts/wine-dpi-tests.sh 144 'IconBarDpi*:*AtEveryDpi*'
# Wine gives every process the DPI of HKCU\Control Panel\Desktop LogPixels,
# read when the process starts; the server is started again after the value
# is written, so that it reaches every later program. The run names the DPI
# it set in ZAVEL_EXPECTED_DPI, which the tests check against what they see.
# Build first: cmake --preset windows && cmake --build --preset windows -j2
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dpi=${1:?the DPI, such as 144}
filter=${2:-*}
export ZAVEL_WINEPREFIX="$root/build/wineprefix-dpi"
# A screen of twice the usual size, as a display of this DPI would have:
# the bar, 1056 pixels wide at 192 DPI, fits on it whole.
export RIG_SCREEN=2048x1536x24
source "$root/scripts/wine-rig.sh"
trap rig_stop EXIT
rig_start
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1 {RIG_LOCK_FD}>&-
wineserver -k >/dev/null 2>&1
wait "$RIG_WINESERVER_PID" 2>/dev/null
rig_start_server
export ZAVEL_EXPECTED_DPI=$dpi
(cd "$RIG_DIR" && timeout 600 wine "$root/build/windows/zavel_win_tests.exe" --gtest_filter="$filter") 2>&1 | tr -d '\r'
exit "${PIPESTATUS[0]}"
