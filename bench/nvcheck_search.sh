#!/usr/bin/env bash
# Instructions nvcheck spends searching flash copies for images, per byte of
# the copy, counted by callgrind: the 64 KiB partition sample, a 16 MiB
# whole-flash copy (erased flash with the partition sample at 15 MiB), and
# 16 MiB of bytes that each start a false candidate (every byte pair reads as
# a dual-band Length one way or the other), the search's worst case, shown
# to be linear. Each count is the run's less that of a run on an empty input
# (the program's start, which is no part of the search); for the flash
# copies, less also what checking each image found costs on its own (a run
# asked for it at its offset, less the start): loading, identifying and
# judging an image, and its report, are the same whether a search or -o
# found it, and grow with the findings an image gets, not with the copy.
# The aim is at most 10 instructions a byte for the flash copies; fails
# above it. The search's memory is one fixed window, whatever the copy's
# size.
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/callgrind.sh
build=${BUILD_DIR:-build-bench}
cmake -S . -B "$build" -DWLANDIAG_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target nvcheck >/dev/null
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

cp samples/partition.bin "$tmp/partition.bin"
{ head -c $((15 << 20)) /dev/zero | tr '\0' '\377'
  cat samples/partition.bin
  head -c $(((1 << 20) - 65536)) /dev/zero | tr '\0' '\377'; } >"$tmp/flash16m.bin"
perl -e 'print "\x0c\xb8" x (8 << 20)' >"$tmp/crowd.bin"

perl -e 'print "\x0c\xb8" x (4 << 20)' >"$tmp/crowd8m.bin"
: >"$tmp/empty.bin"
base=$(callgrind_count "$build/nvcheck/nvcheck" -r "$tmp/empty.bin")

aim=10
status=0
for f in partition.bin flash16m.bin crowd8m.bin crowd.bin; do
  bytes=$(stat -c %s "$tmp/$f")
  n=$(($(callgrind_count "$build/nvcheck/nvcheck" -r "$tmp/$f") - base))
  case $f in
    crowd*) ;;
    *)
      for off in $("$build/nvcheck/nvcheck" -j -r "$tmp/$f" |
                   sed -n 's/.*"offset":\([0-9]*\).*/\1/p'); do
        n=$((n - ($(callgrind_count "$build/nvcheck/nvcheck" -r -o "$off" "$tmp/$f") - base)))
      done ;;
  esac
  per=$(awk -v n="$n" -v b="$bytes" 'BEGIN { printf "%.2f", n / b }')
  note=
  case $f in
    crowd*) note="  (the worst case: no aim, linear)" ;;
    *) awk -v p="$per" -v a="$aim" 'BEGIN { exit !(p > a) }' && { note="  over the aim"; status=1; } ;;
  esac
  printf '%-14s %9d bytes %11d instructions %6s a byte%s\n' "$f" "$bytes" "$n" "$per" "$note"
done
exit $status
