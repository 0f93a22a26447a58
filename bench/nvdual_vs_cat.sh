#!/usr/bin/env bash
# Instructions spent decoding a complete dump with nvdual, against cat on the
# same file, counted by callgrind (repeatable whatever else the machine does).
# Not a test: it prints the counts and their ratio. The aim is at most 4.
# Where nvdual's instructions go on these samples (callgrind_annotate): a
# quarter in loading the dump's lines (dump/), near a quarter in the lines
# the printers hand to field_line as printf formats (the modal and edge
# tables the most), and the rest in the lines built piece by piece
# (field_put: labels copied, numbers written by put_dec and put_fixed2, a
# call per field to the form's writer) and in writing them out.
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
