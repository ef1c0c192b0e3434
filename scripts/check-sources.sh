#!/usr/bin/env bash
# Fails when a file without the _win suffix includes a Windows header: the
# platform-free core must build and run on Linux.
set -uo pipefail
cd "$(dirname "$0")/.."
bad=$(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' |
    grep -v '_win\(_test\)\?\.\(cpp\|h\)$' |
    xargs -r grep -l -E '^\s*#\s*include\s*[<"](windows|winuser|wingdi|shellapi|ole2|commdlg|objidl|shlobj|windowsx)\.h[>"]' 2>/dev/null)
if [ -n "$bad" ]; then
    echo "Windows headers outside _win files:"
    echo "$bad"
    exit 1
fi
echo "platform-free files include no Windows header"
