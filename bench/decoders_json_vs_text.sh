#!/usr/bin/env bash
# Instructions spent by each decoder on a complete dump with -j (JSON) against
# the text listing of the same dump, counted by callgrind (repeatable whatever
# else the machine does). Not a test: it prints the counts and their ratio.
# The aim is at most 1.5 (and the text's own aim, at most 4 times cat, is
# bench/nvdual_vs_cat.sh's).
set -euo pipefail
cd "$(dirname "$0")/.."
command -v valgrind >/dev/null || { echo "needs valgrind (apt-get install valgrind)" >&2; exit 1; }
build=${BUILD_DIR:-build-bench}
cmake -S . -B "$build" -DWLANDIAG_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target nvdual nvsolo nvtmpl mksample >/dev/null
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

count() {  # instructions of one run, output thrown away
  valgrind --tool=callgrind --callgrind-out-file="$tmp/cg.out" "$@" \
    >/dev/null 2>"$tmp/cg.err"
  sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$tmp/cg.err"
}

for pair in nvdual:dual-closed nvdual:dual-open nvsolo:v4k nvtmpl:tmpl; do
  program=${pair%%:*}
  sample=${pair#*:}
  "$build/samples/mksample" "$sample" >"$tmp/$sample.dump"  # 2048 lines
  t=$(count "$build/$program/$program" "$tmp/$sample.dump")
  j=$(count "$build/$program/$program" -j "$tmp/$sample.dump")
  awk -v p="$program" -v s="$sample" -v t="$t" -v j="$j" 'BEGIN {
    printf "%-7s %-12s text %9d  -j %9d  ratio %.2f%s\n", p, s, t, j, j / t,
      (j / t > 1.5 ? "  over the 1.5 aim" : "") }'
done
