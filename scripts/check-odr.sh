#!/usr/bin/env bash
# Fails when two translation units of the core and the native tests define
# one name differently (two classes both called ZoomStep, say): undefined
# behaviour that no compiler sees one file at a time. GCC compares the
# definitions only when it links with link-time optimisation, so this builds
# the core and zavel_tests once that way, with -Wodr as an error, unoptimised
# and without the sanitizers to keep it cheap. A helper that only a
# sanitizer build calls is unused here, which the native build reports anyway:
# the preset leaves that warning out.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset odr >/dev/null
cmake --build --preset odr -j2 --target zavel_tests
