#!/usr/bin/env bash
# Names in any script, from the command line, a layout and a second start:
# each picture shows its own pixels, not the error image.
source "$(dirname "$0")/lib.sh"
e2e_begin

chinese='猫的照片.gif'
greek_layout='εικόνα.zavel'
greek_picture='Ελλάδα.gif'
emoji='😀 🎨.gif'
convert -size 60x40 xc:'#2060c0' "$E2E_DATA/$chinese"
convert -size 70x50 xc:'#c08020' "$E2E_DATA/$greek_picture"
convert -size 50x30 xc:'#30a040' "$E2E_DATA/$emoji"
printf 'Zavel layout file... 2\r\n%s|100|120|70|50|0|0|0|0|0\r\n' \
    "$(windows_path "$E2E_DATA/$greek_picture")" >"$E2E_DATA/$greek_layout"

zavel_start "$chinese" "$greek_layout"
check "a Chinese-named picture and a Greek-named layout open" wait_windows zavel 2
check "the Chinese-named picture shows its own colour" wait_pixel 512 384 2060c0
check "the layout's Greek-named picture shows at its place" wait_pixel 135 145 c08020
screenshot unicode-names >/dev/null

zavel_start_another "$emoji"
check "a second start hands over a name with emoji" wait_windows zavel 3
check "which shows its own colour" wait_pixel 512 384 30a040
check "and the second start has ended" wait_until eval '! kill -0 "$ZAVEL_OTHER_PID" 2>/dev/null'
screenshot unicode-handed-over >/dev/null
zavel_stop
