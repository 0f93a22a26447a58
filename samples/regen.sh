#!/usr/bin/env bash
# Rebuilds the bundled sample dumps from the generator.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
build=${BUILD_DIR:-build}
wl_configure_programs "$build"
cmake --build "$build" --target mksample >/dev/null
for name in $("$build/samples/mksample" 2>&1 | sed -n 's/^names://p'); do
  "$build/samples/mksample" "$name" > "samples/$name.dump"
done
