#!/usr/bin/env bash
# Messages per second through ifmon, against a floor program that only reads
# each message and writes one fixed line: 100,000 announcements and 802.11
# events (no addresses) pushed through the routing socket stand-in, output
# to a pipe. Not a test: it prints both rates and their ratio. The aim is a
# ratio of at least 0.5.
# Then, with valgrind at hand, the instructions of ifmon -j against the text
# for the same messages, counted by callgrind (repeatable whatever else the
# machine does): the aim is a ratio of at most 1.5.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build-bench}
count=${COUNT:-100000}
cmake -S . -B "$build" -DWLANDIAG_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target ifmon route_push >/dev/null
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cc -O2 -o "$tmp/route_floor" bench/route_floor.c

best() {  # the best of three runs, messages per second
  local b=0 r
  for _ in 1 2 3; do
    r=$("$build/bench/route_push" "$count" "$@")
    [ "$r" -gt "$b" ] && b=$r
  done
  echo "$b"
}

i=$(best "$build/ifmon/ifmon")
f=$(best "$tmp/route_floor")
awk -v n="$count" -v i="$i" -v f="$f" 'BEGIN {
  printf "%d messages  ifmon %d/s  floor %d/s  ratio %.2f\n", n, i, f, i / f }'

command -v valgrind >/dev/null || { echo "no valgrind: JSON cost not measured" >&2; exit 0; }
icount=${ICOUNT:-20000}
instructions() {  # of one run of ifmon with the arguments given
  "$build/bench/route_push" "$icount" "$(command -v valgrind)" --tool=callgrind \
    --callgrind-out-file="$tmp/cg.out" "$build/ifmon/ifmon" "$@" \
    >/dev/null 2>"$tmp/cg.err"
  sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$tmp/cg.err"
}
t=$(instructions)
j=$(instructions -j)
awk -v n="$icount" -v t="$t" -v j="$j" 'BEGIN {
  printf "%d messages  text %d  -j %d instructions  ratio %.2f\n", n, t, j, j / t }'
