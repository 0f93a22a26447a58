# Checks that the programs declared with wlandiag_program() are exactly
# those of WLANDIAG_PROGRAMS, and writes the lists the scripts read:
#   <build>/programs.txt  one line per program, its name and its built file
#   <build>/pages.txt     one line per manual page, as installed: man8/nvfetch.8
#   <build>/programs-installed.txt
#                         one line per program, as installed below the
#                         prefix: bin/nvdual, sbin/nvfetch
# and sets wlandiag_dir_<program>, the directory each program is installed in
# (bin or sbin, as GNUInstallDirs names them).
get_property(wlandiag_program_names GLOBAL PROPERTY WLANDIAG_PROGRAMS)
set(wlandiag_declared ${wlandiag_program_names})
set(wlandiag_listed ${WLANDIAG_PROGRAMS})
list(SORT wlandiag_declared)
list(SORT wlandiag_listed)
if(NOT wlandiag_declared STREQUAL wlandiag_listed)
  message(FATAL_ERROR "programs declared (${wlandiag_declared}) are not the "
          "programs listed in WLANDIAG_PROGRAMS (${wlandiag_listed})")
endif()

foreach(p ${WLANDIAG_SBIN_PROGRAMS})
  if(NOT p IN_LIST WLANDIAG_PROGRAMS)
    message(FATAL_ERROR "${p} of WLANDIAG_SBIN_PROGRAMS is not in WLANDIAG_PROGRAMS")
  endif()
endforeach()

include(GNUInstallDirs)
set(wlandiag_installed_lines "")
foreach(p ${WLANDIAG_PROGRAMS})
  if(p IN_LIST WLANDIAG_SBIN_PROGRAMS)
    set(wlandiag_dir_${p} ${CMAKE_INSTALL_SBINDIR})
  else()
    set(wlandiag_dir_${p} ${CMAKE_INSTALL_BINDIR})
  endif()
  string(APPEND wlandiag_installed_lines "${wlandiag_dir_${p}}/${p}\n")
endforeach()
file(WRITE ${CMAKE_BINARY_DIR}/programs-installed.txt "${wlandiag_installed_lines}")

set(wlandiag_program_lines "")
foreach(p ${WLANDIAG_PROGRAMS})
  string(APPEND wlandiag_program_lines "${p} $<TARGET_FILE:${p}>\n")
endforeach()
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/programs.txt
     CONTENT "${wlandiag_program_lines}")

set(wlandiag_page_lines "")
foreach(page ${WLANDIAG_PAGES})
  if(NOT EXISTS ${PROJECT_SOURCE_DIR}/man/${page})
    message(FATAL_ERROR "manual page man/${page} is missing")
  endif()
  string(REGEX REPLACE ".*\\." "" section ${page})
  string(APPEND wlandiag_page_lines "man${section}/${page}\n")
endforeach()
file(WRITE ${CMAKE_BINARY_DIR}/pages.txt "${wlandiag_page_lines}")
