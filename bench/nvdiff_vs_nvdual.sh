#!/usr/bin/env bash
# Instructions nvdiff spends comparing two complete dumps, its decoders
# counted with it (callgrind --trace-children=yes), against the decoder
# listing one of them, counted by callgrind (repeatable whatever else the
# machine does); and the part of them nvdiff spends itself (identifying both
# inputs, walking the two decoders' lines). A comparison needs two decodes;
# the aim is at most three decoders' worth in all; fails when over it.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v valgrind >/dev/null || { echo "needs valgrind (apt-get install valgrind)" >&2; exit 1; }
build=${BUILD_DIR:-build-bench}
cmake -S . -B "$build" -DWLANDIAG_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target nvdiff nvdual nvsolo nvtmpl mksample >/dev/null
# nvdiff runs the decoder it finds on PATH: each has a folder of its own.
PATH="$PWD/$build/nvdual:$PWD/$build/nvsolo:$PWD/$build/nvtmpl:$PATH"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# The instructions of one run and of every process it starts, output thrown
# away: the total, then the first process's own.
count() {
  valgrind --tool=callgrind --trace-children=yes \
    --callgrind-out-file="$tmp/cg.%p.out" "$@" >/dev/null 2>"$tmp/cg.err" || true
  awk -v main="$(sed -n '1s/^==\([0-9]*\)==.*/\1/p' "$tmp/cg.err")" '
    /Collected :/ { n = $NF; total += n; if ($1 == "==" main "==") own = n }
    END { print total, own }' "$tmp/cg.err"
}

for sample in dual-closed dual-open v4k tmpl; do
  "$build/samples/mksample" "$sample" >"$tmp/$sample.dump"  # 2048 lines
done

status=0
for pair in nvdual:dual-closed:dual-open nvdual:dual-closed:dual-closed \
  nvsolo:v4k:v4k nvtmpl:tmpl:tmpl; do
  IFS=: read -r program a b <<<"$pair"
  read -r d _ < <(count "$build/$program/$program" "$tmp/$a.dump")
  read -r n own < <(count "$build/nvdiff/nvdiff" "$tmp/$a.dump" "$tmp/$b.dump")
  awk -v p="$program" -v a="$a" -v b="$b" -v d="$d" -v n="$n" -v o="$own" 'BEGIN {
    printf "%-7s %-24s decode %8d  nvdiff %8d (own %8d)  ratio %.2f%s\n", p,
      a " " b, d, n, o, n / d, (n / d > 3 ? "  over the aim of 3" : "") }'
  awk -v d="$d" -v n="$n" 'BEGIN { exit !(n / d > 3) }' && status=1
done
exit $status
