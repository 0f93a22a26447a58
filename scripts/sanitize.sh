#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer, any
# error fatal, and runs the whole test suite. Further arguments go to cmake;
# BUILD_DIR overrides build-sanitize.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
wl_need_packages libgtest-dev $WL_TEST_TOOLS
build=${BUILD_DIR:-build-sanitize}
cmake -S . -B "$build" -DWLANDIAG_WERROR=ON -DWLANDIAG_SANITIZE=ON "$@" >/dev/null
cmake --build "$build" -j"$(nproc)"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
cd "$build" && ctest --output-on-failure -j"$(nproc)"
