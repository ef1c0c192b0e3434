#!/usr/bin/env bash
# Builds what a user downloads: the installer and the portable zip, in build/dist.
#   scripts/package.sh                    the version set in CMakeLists.txt
#   scripts/package.sh --version X.Y.Z    another version number (to try upgrades)
#   scripts/package.sh --out DIR          write into DIR instead of build/dist
# Builds zavel.exe first when it is missing or out of date.
#   Zavel-<version>-x64.msi            installs per machine (administrator) or per user
#   Zavel-<version>-x64-portable.zip   Zavel-<version>/ with zavel.exe, README.txt, licences/
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

# The one version number of the program, from the project() line.
version=$(sed -n 's/^project(zavel VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
out="$root/build/dist"
while (($#)); do
    case "$1" in
        --version) version=$2; shift 2 ;;
        --out) out=$(mkdir -p "$2" && cd "$2" && pwd); shift 2 ;;
        *) echo "usage: $0 [--version X.Y.Z] [--out DIR]" >&2; exit 2 ;;
    esac
done
# The installer compares major.minor.build, each a plain number.
if ! [[ $version =~ ^[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,5}$ ]]; then
    echo "not a version of the form X.Y.Z: '$version'" >&2
    exit 2
fi

bash scripts/build-windows.sh

# The licences of everything linked into zavel.exe: the image libraries from
# the Debian source packages they were built from, the compiler's runtime
# (libstdc++, libgcc) and the mingw-w64 runtime (start-up code, winpthreads)
# from Debian's copyright files of the cross compiler.
cache="$root/build/cache"
source scripts/win-source-package.sh
collect_licences() {  # collect_licences DIR
    local dir=$1 src
    mkdir -p "$dir"
    src=$(fetch_debian_source libjpeg-turbo "$cache/libjpeg-src")
    cat "$src/LICENSE.md" "$src/README.ijg" >"$dir/libjpeg-turbo.txt"
    src=$(fetch_debian_source zlib "$cache/zlib-src")
    cp "$src/LICENSE" "$dir/zlib.txt"
    src=$(fetch_debian_source libspng "$cache/spng-src")
    cp "$src/LICENSE" "$dir/libspng.txt"
    src=$(fetch_debian_source libwebp "$cache/webp-src")
    cat "$src/COPYING" "$src/PATENTS" >"$dir/libwebp.txt"
    cp /usr/share/doc/mingw-w64-x86-64-dev/copyright "$dir/mingw-w64-runtime.txt"
    cp /usr/share/doc/gcc-mingw-w64-base/copyright "$dir/gcc-runtime.txt"
}

# Text files for Windows: CR LF line ends.
to_crlf() { sed -i 's/\r*$/\r/' "$@"; }

name="Zavel-$version"
stage="$out/stage/$name"
rm -rf "$out/stage"
mkdir -p "$stage"
cp build/windows/zavel.exe "$stage/"
# The README says which version it came with.
{ printf 'Zavel %s for Windows (x64)\n\n' "$version"; cat README.md; } >"$stage/README.txt"
collect_licences "$stage/licences"
to_crlf "$stage/README.txt" "$stage/licences"/*.txt
cp resources/zavel.ico "$out/stage/zavel.ico"

zip_file="$out/$name-x64-portable.zip"
rm -f "$zip_file"
(cd "$out/stage" && zip -q -r -X "$zip_file" "$name")

# wixl reads its sources relative to the folder it runs in.
msi_file="$out/$name-x64.msi"
rm -f "$msi_file"
(cd "$out/stage" && wixl -a x64 -D Version="$version" -D Payload="$name" -D Icon=zavel.ico \
    -o "$msi_file" "$root/installer/Zavel.wxs")
# Two things wixl does not write as the installer reads them: HKMU (the
# root that follows the per-machine or per-user choice) is -1 in the
# Registry table, and the older versions' upgrade row must include its
# maximum (0x200, beside the inclusive minimum 0x100), because every build
# has a product code of its own and a rebuild of the same version must
# replace the installed one. Attributes is part of that table's key: the row
# is written anew.
upgrade_code=$(msiinfo export "$msi_file" Property | sed -n 's/^UpgradeCode\t\([^\r]*\)\r*$/\1/p')
msibuild "$msi_file" -q "UPDATE Registry SET Root = -1 WHERE Root = 4" \
    -q "DELETE FROM Upgrade WHERE ActionProperty = 'OLDER_ZAVEL_FOUND'" \
    -q "INSERT INTO Upgrade (UpgradeCode, VersionMin, VersionMax, Attributes, ActionProperty)
        VALUES ('$upgrade_code', '0.0.0', '$version', 768, 'OLDER_ZAVEL_FOUND')"
rm -rf "$out/stage"

ls -l "$msi_file" "$zip_file" | awk '{print $5, $NF}'
