#!/usr/bin/env bash
# Instructions spent decoding a complete dump with nvdual, against cat on the
# same file, counted by callgrind (repeatable whatever else the machine does).
# Not a test: it prints the counts and their ratio. The aim is at most 4.
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/callgrind.sh
build=${BUILD_DIR:-build-bench}
cmake -S . -B "$build" -DWLANDIAG_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target nvdual mksample >/dev/null
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

for sample in dual-closed dual-open; do
  "$build/samples/mksample" "$sample" >"$tmp/$sample.dump"  # 2048 lines, 94209 bytes
  n=$(callgrind_count "$build/nvdual/nvdual" "$tmp/$sample.dump")
  c=$(callgrind_count cat "$tmp/$sample.dump")
  awk -v s="$sample" -v n="$n" -v c="$c" -v b="$(wc -c <"$tmp/$sample.dump")" 'BEGIN {
    printf "%-12s %6d bytes  nvdual %9d  cat %9d  ratio %.2f\n", s, b, n, c, n / c }'
done
