#!/usr/bin/env bash
# Builds everything with the tests and runs them.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
wl_need_packages libgtest-dev $WL_TEST_TOOLS
build=${BUILD_DIR:-build}
# build/ may have been set up by scripts/demo.sh without the tests: turn them on.
cmake -S . -B "$build" -DWLANDIAG_TESTS=ON -DWLANDIAG_WERROR=ON "$@" >/dev/null
cmake --build "$build" -j"$(nproc)"
cd "$build" && ctest --output-on-failure -j"$(nproc)"
