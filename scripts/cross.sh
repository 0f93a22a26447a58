#!/usr/bin/env bash
# Builds everything for 32-bit MIPS with Debian's cross compiler and runs the
# whole test suite under qemu-user, the end-to-end tests included.
#   scripts/cross.sh mipsel   the routers' ABI (little-endian)
#   scripts/cross.sh mips     the same with the other byte order
# Further arguments go to cmake; BUILD_DIR overrides build-<arch>.
set -euo pipefail
cd "$(dirname "$0")/.."
arch=${1:-}
case $arch in
  mipsel | mips) shift ;;
  *)
    echo "usage: $0 mipsel|mips [cmake options]" >&2
    exit 2
    ;;
esac
. scripts/deps.sh
wl_need_packages "g++-$arch-linux-gnu" googletest qemu-user qemu-user-binfmt $WL_TEST_TOOLS
wl_need_binfmt "$arch"
build=${BUILD_DIR:-build-$arch}
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE="cmake/$arch-linux-gnu.cmake" \
  -DWLANDIAG_WERROR=ON "$@" >/dev/null
cmake --build "$build" -j"$(nproc)"
cd "$build" && ctest --output-on-failure -j"$(nproc)"
