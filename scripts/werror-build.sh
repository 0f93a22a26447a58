#!/usr/bin/env bash
# Builds everything, the tests included, with warnings as errors in a build
# type that optimises differently from the default (MinSizeRel, -Os), so that
# -DWLANDIAG_WERROR=ON is known to work wherever it is offered: the
# compiler's flow-based warnings (array bounds, uninitialised use) change
# with the optimisation level. Builds only; scripts/test.sh runs the suite.
# The build type is the first argument (RelWithDebInfo, -O2 -g, by default);
# further arguments go to cmake; BUILD_DIR overrides build-werror.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
wl_need_packages libgtest-dev
type=${1:-RelWithDebInfo}
shift || true
build=${BUILD_DIR:-build-werror}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE="$type" -DWLANDIAG_TESTS=ON \
  -DWLANDIAG_WERROR=ON "$@" >/dev/null
cmake --build "$build" -j"$(nproc)"
