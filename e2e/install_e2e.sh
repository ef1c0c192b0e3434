#!/usr/bin/env bash
# Zavel as a user gets it: the installer built by scripts/package.sh, checked
# table by table, installed with msiexec into a fresh Wine prefix of its own;
# layout files opened from the shell (also from a folder with a space and
# from one with a Greek name), a second one handed to the running program;
# an upgrade to a newer build that leaves one installation; an uninstall
# that takes everything of ours and nothing of the user's; the portable zip.
set -uo pipefail
e2e_dir=$(cd "$(dirname "$0")" && pwd)
# A prefix of its own, made afresh: an installation must not meet an earlier
# one, and the other tests must not meet ours. So also a display of its own.
export ZAVEL_WINEPREFIX="$e2e_dir/../build/wineprefix-install"
rm -rf "$ZAVEL_WINEPREFIX"
unset RIG_DIR DISPLAY
source "$e2e_dir/lib.sh"
# Wine would write menu entries and MIME types for the installed program
# into the Linux user's home.
export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winemenubuilder.exe=d"
e2e_begin
work="$e2e_root/build/install-e2e"
rm -rf "$work"
mkdir -p "$work"

# --- two builds: the version the project sets, and one a patch level above
version=$(sed -n 's/^project(zavel VERSION \([0-9.]*\).*/\1/p' "$e2e_root/CMakeLists.txt")
newer_version="${version%.*}.$((${version##*.} + 1))"
bash "$e2e_root/scripts/package.sh" --out "$work/old" >"$work/package-old.log" 2>&1
bash "$e2e_root/scripts/package.sh" --version "$newer_version" --out "$work/new" >"$work/package-new.log" 2>&1
# And the newer version built once more: a product code of its own, the same version.
bash "$e2e_root/scripts/package.sh" --version "$newer_version" --out "$work/rebuilt" >"$work/package-rebuilt.log" 2>&1
old_msi="$work/old/Zavel-$version-x64.msi"
new_msi="$work/new/Zavel-$newer_version-x64.msi"
rebuilt_msi="$work/rebuilt/Zavel-$newer_version-x64.msi"
zip_file="$work/old/Zavel-$version-x64-portable.zip"
check "package.sh builds the installer and the zip" test -s "$old_msi" -a -s "$new_msi" -a -s "$zip_file"

# --- the package's tables
table() { msiinfo export "$1" "$2" | tail -n +4 | tr -d '\r'; }
has_tables() {
    local tables t
    tables=$(msiinfo tables "$old_msi")
    for t in File Shortcut Registry Upgrade Icon; do grep -qx "$t" <<<"$tables" || return 1; done
}
check "the installer has its File, Shortcut, Registry, Upgrade and Icon tables" has_tables
check "it installs zavel.exe, README.txt and the six licences" \
    expect_eq "$(table "$old_msi" File | cut -f3 | sort | tr '\n' ' ')" \
    "README.txt gcc-runtime.txt libjpeg-turbo.txt libspng.txt libwebp.txt mingw-w64-runtime.txt zavel.exe zlib.txt "
check "a Start-menu shortcut to zavel.exe" \
    expect_eq "$(table "$old_msi" Shortcut | cut -f2,3,5)" "$(printf 'ProgramMenuFolder\tZavel\t[#ZavelExe]')"
check "every registry value goes where the installation goes (HKMU)" \
    expect_eq "$(table "$old_msi" Registry | cut -f2 | sort -u)" "-1"
# The fault to keep out: a value that takes a picture type from the viewer
# the user chose (the extension's own default value).
takes_a_picture_type() { table "$old_msi" Registry | awk -F'\t' '$3 ~ /^Software\\Classes\\\.(gif|jpe?g|png|webp|bmp)$/'; }
check "no picture type's default value is taken" expect_eq "$(takes_a_picture_type)" ""
# Every command quotes the program and the file, so paths with spaces arrive whole.
commands_unquoted() { table "$old_msi" Registry | awk -F'\t' '$3 ~ /command$/ && $5 != "\"[INSTALLDIR]zavel.exe\" \"%1\""'; }
check "every open command quotes the program and \"%1\"" expect_eq "$(commands_unquoted)" ""
product_code() { table "$1" Property | sed -n 's/^ProductCode\t//p'; }
upgrade_code() { table "$1" Property | sed -n 's/^UpgradeCode\t//p'; }
check "each build has a product code of its own" test "$(product_code "$old_msi")" != "$(product_code "$new_msi")"
check "under one upgrade code" expect_eq "$(upgrade_code "$old_msi")" "$(upgrade_code "$new_msi")"
# 768: from 0.0.0 to this version, both ends included, so a rebuild of the
# same version replaces the installed one too.
check "the upgrade row removes this version and older ones" \
    expect_eq "$(table "$new_msi" Upgrade | awk -F'\t' '$7 == "OLDER_ZAVEL_FOUND" {print $2, $3, $5}')" "0.0.0 $newer_version 768"

# --- installing
msiexec_run() {  # msiexec_run LOGNAME ARGS...: msiexec hangs on pipes, so files only
    local name=$1
    shift
    wine msiexec "$@" /qn /l*v "$(winepath -w "$work/$name.log" 2>/dev/null)" \
        </dev/null >"$work/$name.out" 2>&1 {RIG_LOCK_FD}>&-
}
reg_value() {  # reg_value KEY [NAME]: the data of the value (the key's default without NAME)
    local out
    if [ $# -eq 2 ]; then
        out=$(wine reg query "$1" /v "$2" </dev/null 2>/dev/null {RIG_LOCK_FD}>&-) || return 1
    else
        out=$(wine reg query "$1" /ve </dev/null 2>/dev/null {RIG_LOCK_FD}>&-) || return 1
    fi
    tr -d '\r' <<<"$out" | sed -n 's/^    .*    REG_[A-Z_]*    \{0,1\}//p' | sed 's/^(value not set)$//' | head -n 1
}
has_key() { wine reg query "$1" </dev/null >/dev/null 2>&1 {RIG_LOCK_FD}>&-; }
classes='HKLM\Software\Classes'
uninstall_keys='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
# The installed programs called Zavel, as "{product code} version" lines.
zavel_entries() {
    wine reg query "$uninstall_keys" /s </dev/null 2>/dev/null {RIG_LOCK_FD}>&- | tr -d '\r' | awk '
        /^HKEY/ { key = $0; sub(/.*\\/, "", key) }
        /^    DisplayName    REG_SZ    Zavel$/ { named[key] = 1 }
        /^    DisplayVersion    REG_SZ/ { version[key] = $3 }
        END { for (k in named) print k, version[k] }'
}
program_dir="$WINEPREFIX/drive_c/Program Files/Zavel"
win_program_dir='C:\Program Files\Zavel'
# Wine 8 puts a per-machine shortcut into the installing user's Start menu;
# Windows puts it into the common one. Either is the shortcut of ours.
shortcut_path() {
    find "$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs" \
        "$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/Microsoft/Windows/Start Menu/Programs" \
        -maxdepth 1 -name 'Zavel.lnk' 2>/dev/null | head -n 1
}
# The user's own viewer for PNG files, which the installation must leave in
# charge; the other picture types have none in a fresh prefix.
wine reg add "$classes\\.png" /ve /d userviewer.png /f </dev/null >/dev/null 2>&1 {RIG_LOCK_FD}>&-
wine reg add "$classes\\userviewer.png\\shell\\open\\command" /ve /d 'notepad.exe "%1"' /f \
    </dev/null >/dev/null 2>&1 {RIG_LOCK_FD}>&-
# What the picture types say before the installation, to compare with later.
picture_defaults() {
    local ext
    for ext in .gif .jpg .jpeg .png .webp .bmp; do echo "$ext=$(reg_value "$classes\\$ext")"; done
}
defaults_before=$(picture_defaults)

msiexec_run install-old /i "$(winepath -w "$old_msi")"
check "msiexec installs the package" expect_eq "$?" 0
installed_files() { (cd "$program_dir" 2>/dev/null && find . -type f | sed 's|^\./||' | sort | tr '\n' ' '); }
check "the program, its README and licences are in Program Files\\Zavel" \
    expect_eq "$(installed_files)" \
    "README.txt licences/gcc-runtime.txt licences/libjpeg-turbo.txt licences/libspng.txt licences/libwebp.txt licences/mingw-w64-runtime.txt licences/zlib.txt zavel.exe "
check "zavel.exe is the one built" cmp -s "$program_dir/zavel.exe" "$e2e_root/build/windows/zavel.exe"
readme_version() { head -n 1 "$program_dir/README.txt" | tr -d '\r'; }
check "the README says its version" expect_eq "$(readme_version)" "Zavel $version for Windows (x64)"
check "the Start-menu shortcut is there" test -n "$(shortcut_path)"
command_value="\"$win_program_dir\\zavel.exe\" \"%1\""
check ".zavel belongs to Zavel.Layout" expect_eq "$(reg_value "$classes\\.zavel")" "Zavel.Layout"
check "whose open command quotes the program and the file" \
    expect_eq "$(reg_value "$classes\\Zavel.Layout\\shell\\open\\command")" "$command_value"
check "with the layout icon" \
    expect_eq "$(reg_value "$classes\\Zavel.Layout\\DefaultIcon")" "\"$win_program_dir\\zavel.exe\",-112"
# What the shell draws for the two types: the layout icon is one of its own.
shell_icon() { wine "$e2e_root/build/windows/zavel_shellicon.exe" "$1" </dev/null 2>/dev/null {RIG_LOCK_FD}>&- | tr -d '\r'; }
layout_icon=$(shell_icon "$(reg_value "$classes\\Zavel.Layout\\DefaultIcon")")
picture_icon=$(shell_icon "$(reg_value "$classes\\Zavel.Picture\\DefaultIcon")")
check "the shell finds the layout icon in zavel.exe ($layout_icon)" test -n "$layout_icon"
check "and it is not the program's icon ($picture_icon)" test -n "$picture_icon" -a "$layout_icon" != "$picture_icon"
check "Zavel is offered for .png in Open with" \
    expect_eq "$(reg_value "$classes\\.png\\OpenWithProgids" Zavel.Picture)" "Zavel"
check "and lists .webp among the types it supports" \
    expect_eq "$(reg_value "$classes\\Applications\\zavel.exe\\SupportedTypes" .webp)" "Zavel"
check "Applications\\zavel.exe opens a file with a quoted command" \
    expect_eq "$(reg_value "$classes\\Applications\\zavel.exe\\shell\\open\\command")" "$command_value"
check "no picture type changed its default program" expect_eq "$(picture_defaults)" "$defaults_before"
check "one uninstall entry: Zavel $version" expect_eq "$(zavel_entries)" "$(product_code "$old_msi") $version"
entry="$uninstall_keys\\$(product_code "$old_msi")"
check "the entry names its publisher" expect_eq "$(reg_value "$entry" Publisher)" "Zavel"
# Windows Installer keeps the product's icon (ARPPRODUCTICON) with its own
# record of the product, the packed product code.
packed_code() {  # {8-4-4-4-12} -> each of the first three groups reversed, then each byte's digits swapped
    local g=${1//[\{\}]/}
    IFS=- read -r a b c d e <<<"$g"
    echo "$(rev <<<"$a")$(rev <<<"$b")$(rev <<<"$c")$(sed 's/\(.\)\(.\)/\2\1/g' <<<"$d$e")"
}
product_icon=$(reg_value "HKLM\\Software\\Classes\\Installer\\Products\\$(packed_code "$(product_code "$old_msi")")" ProductIcon)
icon_file() { [ -n "$product_icon" ] && [ -s "$(winepath -u "$product_icon" 2>/dev/null)" ]; }
check "the entry's icon is kept with the product" icon_file

# --- the association: layouts opened from the shell
convert -size 120x80 xc:'#c03020' "$E2E_DATA/red.gif"
convert -size 90x60 xc:'#20a040' "$E2E_DATA/green.gif"
convert -size 50x50 xc:'#808080' "$E2E_DATA/grey.gif"
convert -size 70x110 xc:'#3050d0' "$E2E_DATA/blue.gif"
data_win=$(windows_path "$E2E_DATA")
write_layout() {  # write_layout FILE PICTURE:X:Y:W:H...
    local file=$1 spec name x y w h
    shift
    mkdir -p "$(dirname "$file")"
    printf 'Zavel layout file... 2\r\n' >"$file"
    for spec in "$@"; do
        IFS=: read -r name x y w h <<<"$spec"
        printf '%s\\%s|%d|%d|%d|%d|0|0|0|0|0\r\n' "$data_win" "$name" "$x" "$y" "$w" "$h" >>"$file"
    done
}
spaced="$E2E_DATA/My Pictures"
greek="$E2E_DATA/Φωτογραφίες ταξιδιού"
write_layout "$spaced/two pictures.zavel" red.gif:100:100:120:80 green.gif:400:100:90:60
write_layout "$spaced/one.zavel" grey.gif:100:400:50:50
write_layout "$greek/Λήμνος.zavel" blue.gif:600:400:70:110
# The shell's way: wine start looks up the file's type and runs its command.
shell_open() {
    (cd "$E2E_DATA" && wine start /unix "$1") </dev/null >>"$RIG_DIR/start.log" 2>&1 {RIG_LOCK_FD}>&- &
    wait $! 2>/dev/null
}
# zavel.exe processes of this run (Wine shows the Windows command line).
zavel_processes() {
    local pid
    for pid in $(rig_processes); do
        tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | grep -q 'Zavel\\zavel\.exe' && echo "$pid"
    done
    return 0
}
one_zavel_process() { [ "$(zavel_processes | wc -l)" -eq 1 ]; }

shell_open "$spaced/two pictures.zavel"
# An unquoted "%1" would hand over three words, each an error image.
both_pictures() { window_sized 120 80 >/dev/null && window_sized 90 60 >/dev/null; }
check "a layout in a folder with a space opens its pictures from the shell" wait_until both_pictures
check "and nothing else" window_count_is zavel 2
screenshot install-association >/dev/null
shell_open "$spaced/one.zavel"
check "a second layout from the shell hands over to the running program" wait_windows zavel 3
check "which opens its picture" wait_until window_sized 50 50 >/dev/null
check "one zavel process" one_zavel_process
shell_open "$greek/Λήμνος.zavel"
# A window opens either way: the picture, or the error image for a name
# that did not arrive.
wait_windows zavel 4
if window_sized 70 110 >/dev/null; then
    echo "ok a layout in a folder with a Greek name opens from the shell"
else
    # Without the wide command line the name reaches the program in the
    # ANSI code page, as question marks, and opens as the error image.
    echo "not ok a layout in a folder with a Greek name opens from the shell"
    window_sized 173 186 >/dev/null &&
        echo "  the path arrived mangled (the error image opened): the command line is read without wide characters" >&2
fi
check "still one zavel process" one_zavel_process

# A layout the user saves, in his documents and even in the program's folder.
documents="$WINEPREFIX/drive_c/users/$(id -un)/Documents"
mkdir -p "$documents"
open_save_dialog
type_into_save_dialog "$documents/my pictures"
check "the user saves a layout" wait_until test -s "$documents/my pictures.zavel"
zavel_stop
cp "$documents/my pictures.zavel" "$program_dir/my own.zavel"
cp "$E2E_DATA/red.gif" "$documents/red.gif"

# --- the upgrade to a newer build
old_packed=$(packed_code "$(product_code "$old_msi")")
msiexec_run install-new /i "$(winepath -w "$new_msi")"
check "msiexec installs the newer package over the older one" expect_eq "$?" 0
check "one uninstall entry: Zavel $newer_version" expect_eq "$(zavel_entries)" "$(product_code "$new_msi") $newer_version"
old_product_gone() { ! has_key "HKLM\\Software\\Classes\\Installer\\Products\\$old_packed"; }
check "the older product is no longer registered" old_product_gone
check "the installed files are the newer package's" \
    expect_eq "$(installed_files)" \
    "README.txt licences/gcc-runtime.txt licences/libjpeg-turbo.txt licences/libspng.txt licences/libwebp.txt licences/mingw-w64-runtime.txt licences/zlib.txt my own.zavel zavel.exe "
check "and carry its version" expect_eq "$(readme_version)" "Zavel $newer_version for Windows (x64)"
msiexec_run downgrade /i "$(winepath -w "$old_msi")"
check "the older package refuses to install over the newer one" test "$?" -ne 0
check "which stays the one installation" expect_eq "$(zavel_entries)" "$(product_code "$new_msi") $newer_version"
msiexec_run install-rebuilt /i "$(winepath -w "$rebuilt_msi")"
check "a rebuild of the same version installs over it" expect_eq "$?" 0
check "and stays the one entry" expect_eq "$(zavel_entries)" "$(product_code "$rebuilt_msi") $newer_version"
check "the association still opens layouts" \
    expect_eq "$(reg_value "$classes\\Zavel.Layout\\shell\\open\\command")" "$command_value"

# --- the uninstall
msiexec_run uninstall /x "$(winepath -w "$rebuilt_msi")"
check "msiexec uninstalls" expect_eq "$?" 0
check "no file of ours is left" expect_eq "$(installed_files)" "my own.zavel "
check "the user's layout in the program folder is still there" cmp -s "$program_dir/my own.zavel" "$documents/my pictures.zavel"
check "and the one in his documents, with his picture" test -s "$documents/my pictures.zavel" -a -s "$documents/red.gif"
check "the shortcut is gone" expect_eq "$(shortcut_path)" ""
check "no uninstall entry is left" expect_eq "$(zavel_entries)" ""
keys_left() {
    local key
    for key in .zavel Zavel.Layout Zavel.Picture Applications\\zavel.exe; do
        has_key "$classes\\$key" && echo "$key"
    done
    for key in .gif .jpg .jpeg .png .webp .bmp; do
        reg_value "$classes\\$key\\OpenWithProgids" Zavel.Picture >/dev/null && echo "$key\\OpenWithProgids\\Zavel.Picture"
    done
    return 0
}
check "no key or value of ours is left in the classes" expect_eq "$(keys_left | tr '\n' ' ')" ""
check "the picture types keep their default programs" expect_eq "$(picture_defaults)" "$defaults_before"

# --- a per-user installation: the same registry values go to the user's
# classes (HKMU). Wine 8 installs per machine whenever ALLUSERS is 1 or 2
# (it does not read MSIINSTALLPERUSER), so the test asks for it with ALLUSERS.
user_classes='HKCU\Software\Classes'
msiexec_run install-user /i "$(winepath -w "$new_msi")" ALLUSERS=0
check "msiexec installs for the user alone" expect_eq "$?" 0
check "the association goes to the user's classes" \
    expect_eq "$(reg_value "$user_classes\\Zavel.Layout\\shell\\open\\command")" "$command_value"
lacks_key() { ! has_key "$1"; }
check "and not to the machine's" lacks_key "$classes\\.zavel"
# Windows uninstalls in the context the product was installed in; Wine 8
# takes the package's ALLUSERS again, so it is told once more.
msiexec_run uninstall-user /x "$(winepath -w "$new_msi")" ALLUSERS=0
check "the user's uninstall leaves none of it" lacks_key "$user_classes\\Zavel.Layout"

# --- the portable zip: unpacked anywhere, zavel.exe runs from its folder
portable="$E2E_DATA/unpacked here"
mkdir -p "$portable"
unzip -q "$zip_file" -d "$portable"
ZAVEL_EXE="$portable/Zavel-$version/zavel.exe"
check "the zip holds zavel.exe, README.txt and six licences" \
    expect_eq "$(cd "$portable/Zavel-$version" && find . -type f | wc -l)" 8
zavel_start
check "the unpacked zavel.exe shows the splash" wait_windows zavel 1
splash=$(window_ids zavel | head -n 1)
read -r x y w h <<<"$(geometry "$splash")"
check "at its own size" expect_eq "$w x $h" "156 x 156"
# The splash's green is cut away at once: the desktop shows at its corner,
# the picture in its middle.
check "cut to its shape, the desktop showing at its corner" wait_pixel "$x" "$y" "${RIG_ROOT_COLOUR#\#}"
picture_in_middle() { ! pixel_is $((x + w / 2)) $((y + h / 2)) "${RIG_ROOT_COLOUR#\#}"; }
check "with its picture in the middle" picture_in_middle
screenshot install-portable-splash >/dev/null
zavel_stop
