#!/usr/bin/env bash
# Sourced by the scripts that build libraries for Windows from Debian's own
# source packages. Provides:
#   fetch_debian_source PACKAGE DIR   unpacks PACKAGE's source under DIR (once)
#                                      and prints the source tree's path
# The caller sets `root` (the repository) and `cache` (build/cache).

# A source entry beside each enabled binary one: same URIs and suites.
enable_debian_sources() {
    local package=$1 srclist=/etc/apt/sources.list.d/zavel-deb-src.sources
    apt-get source --print-uris "$package" >/dev/null 2>&1 && return 0
    : >"$srclist"
    for f in /etc/apt/sources.list.d/*.sources; do
        [ "$f" = "$srclist" ] && continue
        sed -n '/^Types:.*\bdeb\b/,/^$/p' "$f" | sed 's/^Types:.*/Types: deb-src/' >>"$srclist"
        echo >>"$srclist"
    done
    if [ -f /etc/apt/sources.list ]; then
        sed -n 's/^deb \(.*\)/deb-src \1/p' /etc/apt/sources.list >/etc/apt/sources.list.d/zavel-deb-src.list
    fi
    apt-get update -qq
}

# The newest source first; when a mirror lacks it (a security update's
# source can lag), each other version the lists know, newest first.
fetch_debian_source() {
    local package=$1 dir=$2 version
    mkdir -p "$dir"
    if ! ls -d "$dir"/*/ >/dev/null 2>&1; then
        enable_debian_sources "$package"
        if ! (cd "$dir" && apt-get source -qq "$package" >/dev/null 2>&1); then
            for version in $(apt-cache showsrc "$package" | sed -n 's/^Version: //p' | sort -rV); do
                (cd "$dir" && apt-get source -qq "$package=$version" >/dev/null 2>&1) && break
            done
        fi
    fi
    ls -d "$dir"/*/ | head -n 1
}
