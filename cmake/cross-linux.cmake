# Shared part of the cross toolchain files: Debian's cross compiler for
# WLANDIAG_CROSS_TRIPLE, its sysroot, and qemu-user as the emulator that runs
# the built tests (CMAKE_CROSSCOMPILING_EMULATOR).
#
# Executables are linked statically unless WLANDIAG_CROSS_DYNAMIC is set: the
# end-to-end tests start the programs themselves, which the kernel hands to
# qemu through binfmt_misc, and a static program needs no QEMU_LD_PREFIX there.
# The footprint report builds dynamically, as the programs ship.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${WLANDIAG_CROSS_PROCESSOR})

set(CMAKE_C_COMPILER ${WLANDIAG_CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${WLANDIAG_CROSS_TRIPLE}-g++)

set(WLANDIAG_CROSS_SYSROOT /usr/${WLANDIAG_CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH ${WLANDIAG_CROSS_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_CROSSCOMPILING_EMULATOR
    ${WLANDIAG_CROSS_QEMU} -L ${WLANDIAG_CROSS_SYSROOT})

# 64-bit file offsets, as on the routers' system. Under qemu-user on a 64-bit
# host, directory offsets are the host's 64-bit ones, which the 32-bit readdir
# refuses (EOVERFLOW): a test listing a directory would see it empty.
#
# Position-dependent code, as the routers' programs are built: on MIPS a
# position-independent executable reaches every function and datum through
# the GOT. The data segment follows the code in the file without rounding
# to a page (common-page-size), and neither a RELRO page nor a build-id note
# is added: together some 4 KiB less per program.
set(CMAKE_C_FLAGS_INIT "-D_FILE_OFFSET_BITS=64 -fno-pie")
set(CMAKE_CXX_FLAGS_INIT "-D_FILE_OFFSET_BITS=64 -fno-pie")
set(WLANDIAG_CROSS_LINK "-no-pie -Wl,-z,norelro -Wl,--build-id=none -Wl,-z,common-page-size=16")

if(NOT WLANDIAG_CROSS_DYNAMIC)
  set(CMAKE_EXE_LINKER_FLAGS_INIT "-static ${WLANDIAG_CROSS_LINK}")
else()
  set(CMAKE_EXE_LINKER_FLAGS_INIT "${WLANDIAG_CROSS_LINK}")
endif()
