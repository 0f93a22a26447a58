#!/usr/bin/env bash
# Builds the programs in build/ (the directory the tests use too), says which
# layout each bundled sample dump holds and what nvcheck finds in it (the
# faulty sample's planted faults, a line each), and decodes the others; then
# finds the images in the flash partition sample and decodes its dual-band
# one; then compares the two dual-band samples.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
wl_need_packages
build=${BUILD_DIR:-build}
wl_configure_programs "$build"
# The suite's programs, as the build lists them.
mapfile -t programs < <(cut -d' ' -f1 "$build/programs.txt")
cmake --build "$build" -j"$(nproc)" --target "${programs[@]}" >/dev/null
run() {
  printf '\n==== %s\n' "$*"
  "$@"
}
# Which layout, whether intact, and the findings: none but the faulty
# sample's.
run "$build/nvcheck/nvcheck" samples/*.dump
run "$build/nvdual/nvdual" samples/dual-closed.dump
run "$build/nvdual/nvdual" samples/dual-open.dump
run "$build/nvsolo/nvsolo" samples/v4k.dump
run "$build/nvtmpl/nvtmpl" samples/tmpl.dump
# A raw flash partition: where its images are, then the big-endian one decoded.
run "$build/nvcheck/nvcheck" -r samples/partition.bin
run "$build/nvdual/nvdual" -r -o 0x1200 samples/partition.bin
# What differs between the two dual-band samples (status 1: they differ);
# nvdiff runs the decoder it finds on PATH.
PATH="$PWD/$build/nvdual:$PATH" \
  run "$build/nvdiff/nvdiff" samples/dual-closed.dump samples/dual-open.dump || true
# nvfetch and dfstune against a simulated adapter made from a sample image.
BUILD_DIR="$build" bash scripts/simdemo.sh
