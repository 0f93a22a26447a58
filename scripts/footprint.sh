#!/usr/bin/env bash
# The programs' footprint on the routers: builds them for 32-bit little-endian
# MIPS as they ship (MinSizeRel, dynamically linked, no tests), then prints for
# each program its stripped size and the libraries it needs (readelf -d).
# Fails when a program needs the C++ runtime library; a program of 32 KiB or
# more stripped is reported as over the aim.
# Further arguments go to cmake; BUILD_DIR overrides build-footprint.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
wl_need_packages g++-mipsel-linux-gnu
build=${BUILD_DIR:-build-footprint}
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/mipsel-linux-gnu.cmake \
  -DWLANDIAG_CROSS_DYNAMIC=ON -DWLANDIAG_TESTS=OFF -DWLANDIAG_WERROR=ON \
  -DCMAKE_BUILD_TYPE=MinSizeRel "$@" >/dev/null
cmake --build "$build" -j"$(nproc)" >/dev/null

aim=32768
status=0
mkdir -p "$build/stripped"
printf '%-10s %8s  %s\n' program bytes needs
while read -r name path; do
  out="$build/stripped/$name"
  mipsel-linux-gnu-strip -o "$out" "$path"
  size=$(stat -c %s "$out")
  needs=$(mipsel-linux-gnu-readelf -d "$out" |
    sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | tr '\n' ' ')
  note=
  [ "$size" -lt "$aim" ] || note="  over the $((aim / 1024)) KiB aim"
  case " $needs" in
    *" libstdc++"* | *" libgcc_s"*)
      note="$note  needs the C++ runtime"
      status=1
      ;;
  esac
  printf '%-10s %8d  %s%s\n' "$name" "$size" "${needs% }" "$note"
done <"$build/programs.txt"
exit $status
