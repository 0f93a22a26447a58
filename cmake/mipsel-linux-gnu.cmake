# 32-bit little-endian MIPS (o32), the routers' ABI.
#   cmake -S . -B build-mipsel -DCMAKE_TOOLCHAIN_FILE=cmake/mipsel-linux-gnu.cmake
set(WLANDIAG_CROSS_TRIPLE mipsel-linux-gnu)
set(WLANDIAG_CROSS_PROCESSOR mipsel)
set(WLANDIAG_CROSS_QEMU qemu-mipsel)
include(${CMAKE_CURRENT_LIST_DIR}/cross-linux.cmake)
