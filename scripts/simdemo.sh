#!/usr/bin/env bash
# Tries nvfetch and dfstune against a simulated adapter made from the sample
# dual-band image: fetches the EEPROM into a dump and decodes it, then reads
# and changes the radar parameters. (Away from FreeBSD the programs talk to
# the simulated adapter $WLANDIAG_SIMDIR/NAME/; see man/nvfetch.8.)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
# SIMDEMO_PREBUILT=1: the programs are already built in $build (the tests
# run the demo so).
if [ -z "${SIMDEMO_PREBUILT:-}" ]; then
  . scripts/deps.sh
  wl_need_packages
  wl_configure_programs "$build"
  cmake --build "$build" -j"$(nproc)" --target nvfetch nvdual dfstune >/dev/null
fi
run() {
  printf '\n==== %s\n' "$*"
  "$@" 2>&1
}

sim=$(mktemp -d)
trap 'rm -rf "$sim"' EXIT
export WLANDIAG_SIMDIR=$sim
mkdir "$sim/ath0"
# The adapter's EEPROM: the sample dump's words as raw bytes in host order.
perl -ne 'print pack("S*", map { hex } (split)[1 .. 8]) if /^[0-9a-f]{4}: /' \
  samples/dual-closed.dump > "$sim/ath0/eeprom"
# Its radar parameters (invented values): 15 signed 32-bit words in the
# record's order, pe_firpwr first; see man/dfstune.8.
perl -e 'print pack("l*", -33, 20, 10, 15, 5, 8, 12, 255, 0, 1, 1, 0, 0, 1, 0)' \
  > "$sim/ath0/radar"
printf '\n==== simulated adapter ath0 in %s: eeprom of %s bytes, radar of %s\n' \
  "$sim" "$(wc -c < "$sim/ath0/eeprom")" "$(wc -c < "$sim/ath0/radar")"

run "$build/nvfetch/nvfetch" -i ath0 -d "$sim/ath0.dump"
run cmp samples/dual-closed.dump "$sim/ath0.dump" && echo "the fetched dump is the sample, byte for byte"
# The heading goes to the terminal, the listing alone to the file, so the
# count below is of the decoded lines only.
printf '\n==== %s\n' "$build/nvdual/nvdual $sim/ath0.dump"
"$build/nvdual/nvdual" "$sim/ath0.dump" > "$sim/decoded.txt"
head -n 12 "$sim/decoded.txt"
echo "... ($(wc -l < "$sim/decoded.txt") lines in all)"

run "$build/dfstune/dfstune" -i ath0 get
run "$build/dfstune/dfstune" -i ath0 set firpwr -30
run "$build/dfstune/dfstune" -i ath0 set enabled 1
run "$build/dfstune/dfstune" -i ath0 get
run cat "$sim/ath0/requests"

# Failures: an injected error, an interface that does not exist.
echo "eeprom EIO" > "$sim/ath0/fail"
run "$build/nvfetch/nvfetch" -i ath0 -d "$sim/ath0.dump" || echo "(exit status $?)"
run "$build/dfstune/dfstune" -i ath9 get || echo "(exit status $?)"
