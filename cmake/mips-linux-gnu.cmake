# 32-bit big-endian MIPS (o32): the same code with the other byte order.
#   cmake -S . -B build-mips -DCMAKE_TOOLCHAIN_FILE=cmake/mips-linux-gnu.cmake
set(WLANDIAG_CROSS_TRIPLE mips-linux-gnu)
set(WLANDIAG_CROSS_PROCESSOR mips)
set(WLANDIAG_CROSS_QEMU qemu-mips)
include(${CMAKE_CURRENT_LIST_DIR}/cross-linux.cmake)
