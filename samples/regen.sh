#!/usr/bin/env bash
# Rebuilds the bundled samples from the generator: the dumps, and the flash
# copies as raw bytes.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
build=${BUILD_DIR:-build}
wl_configure_programs "$build"
cmake --build "$build" --target mksample >/dev/null
list=$("$build/samples/mksample" 2>&1 || true)
for name in $(printf '%s\n' "$list" | sed -n 's/^names://p'); do
  "$build/samples/mksample" "$name" > "samples/$name.dump"
done
for name in $(printf '%s\n' "$list" | sed -n 's/^flash://p'); do
  "$build/samples/mksample" "$name" > "samples/$name.bin"
done
