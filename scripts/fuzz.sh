#!/usr/bin/env bash
# Builds the fuzz targets (fuzz/) with clang's libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs each for FUZZ_SECONDS (default 60),
# starting from its seed corpus (fuzz/corpus/<target>/) and its saved crash
# inputs (fuzz/regressions/<target>/). New coverage is kept in the build
# directory, never in the seed corpus.
#
# A crash fails the run. libFuzzer saves the input as
# fuzz/regressions/<target>/crash-<hash>; commit it with the fix, and the test
# fuzz_<target>_replay replays it in every build from then on.
#   scripts/fuzz.sh [target...]    default: every target built
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
wl_need_packages clang libclang-rt-dev
build=${BUILD_DIR:-build-fuzz}
seconds=${FUZZ_SECONDS:-60}
CC=clang CXX=clang++ cmake -S . -B "$build" -DWLANDIAG_WERROR=ON \
  -DWLANDIAG_SANITIZE=ON -DWLANDIAG_FUZZ=ON -DWLANDIAG_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in "$build"/fuzz/fuzz_*; do
    [ -x "$f" ] && targets+=("${f##*/fuzz_}")
  done
fi
[ ${#targets[@]} -gt 0 ] || { echo "no fuzz targets built" >&2; exit 1; }

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
status=0
for t in "${targets[@]}"; do
  work="$build/fuzz-corpus/$t"
  saved="fuzz/regressions/$t"
  mkdir -p "$work" "$saved"
  printf '\n==== fuzz_%s, %s s\n' "$t" "$seconds"
  log="$build/fuzz-$t.log"
  if "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=2048 -close_fd_mask=3 -print_final_stats=1 \
    -artifact_prefix="$saved/" "$work" "fuzz/corpus/$t" "$saved" >"$log" 2>&1; then
    grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb)' "$log" || true
  else
    status=1
    tail -n 60 "$log"
    for crash in "$saved"/crash-* "$saved"/leak-* "$saved"/timeout-* "$saved"/oom-*; do
      [ -e "$crash" ] || continue
      echo "saved input: $crash (base64 below); commit it with the fix"
      base64 "$crash" | head -c 20000
      echo
    done
  fi
done
exit $status
