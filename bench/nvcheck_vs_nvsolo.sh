#!/usr/bin/env bash
# Instructions nvcheck spends on a complete dump, against nvsolo decoding the
# same file, counted by callgrind (repeatable whatever else the machine does):
# every sample, and an erased dump (all ffff, the blank check's longest walk).
# The aim is that nvcheck never costs more than nvsolo; fails when it does.
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/callgrind.sh
build=${BUILD_DIR:-build-bench}
cmake -S . -B "$build" -DWLANDIAG_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target nvcheck nvsolo mksample >/dev/null
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

for sample in dual-closed dual-open v4k tmpl; do
  "$build/samples/mksample" "$sample" >"$tmp/$sample.dump"
done
# The erased dump: 2048 lines of ffff words and the closing empty line.
awk 'BEGIN { for (i = 0; i < 16384; i += 8)
  printf "%04x: ffff ffff ffff ffff ffff ffff ffff ffff\n", i; print "" }' >"$tmp/erased.dump"

status=0
for f in dual-closed dual-open v4k tmpl erased; do
  c=$(callgrind_count "$build/nvcheck/nvcheck" "$tmp/$f.dump")
  s=$(callgrind_count "$build/nvsolo/nvsolo" "$tmp/$f.dump")
  note=
  [ "$c" -le "$s" ] || { note="  over nvsolo"; status=1; }
  printf '%-12s nvcheck %9d  nvsolo %9d%s\n' "$f" "$c" "$s" "$note"
done
exit $status
