#!/usr/bin/env bash
# Fails unless the program imports only DLLs that every Windows system has.
set -uo pipefail
exe=${1:?usage: check-imports.sh FILE.exe}
allowed='^(kernel32|user32|gdi32|comdlg32|ole32|oleaut32|shell32|advapi32|msvcrt|api-ms-win-crt-[a-z0-9-]+|ucrtbase)\.dll$'
imports=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^\s*DLL Name: //p' | tr 'A-Z' 'a-z')
bad=$(printf '%s\n' "$imports" | grep -v -E "$allowed")
echo "imports: $(echo $imports)"
if [ -n "$bad" ]; then
    echo "not a system DLL: $bad"
    exit 1
fi
