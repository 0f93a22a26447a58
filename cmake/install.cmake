# cmake --install: the programs and their manual pages, placed by
# GNUInstallDirs so that --prefix and DESTDIR are honoured.
#
# The programs that need privilege go to sbin, the others to bin, as
# programs.cmake has sorted them (wlandiag_dir_<program>, from
# WLANDIAG_SBIN_PROGRAMS); the pages go to the section each name ends with
# (programs.cmake has checked that each exists). Only the suite's programs
# (WLANDIAG_PROGRAMS) are installed: the sample generator and the tests stay
# in the build tree.
include(GNUInstallDirs)

# The licence, and the samples (dumps, a flash partition) the pages' examples
# decode, where the pages say they are: <prefix>/share/doc/wlandiag and
# <prefix>/share/wlandiag/samples.
set(wlandiag_docdir ${CMAKE_INSTALL_DATAROOTDIR}/doc/wlandiag)
set(wlandiag_samplesdir ${CMAKE_INSTALL_DATAROOTDIR}/wlandiag/samples)

# A ';' in a directory would split it into a list here and in the install
# lists (install-dirs.cmake refuses one in the prefix or DESTDIR at install
# time).
foreach(var CMAKE_INSTALL_PREFIX CMAKE_INSTALL_BINDIR CMAKE_INSTALL_SBINDIR
            CMAKE_INSTALL_MANDIR CMAKE_INSTALL_DATAROOTDIR)
  if("${${var}}" MATCHES ";")
    message(FATAL_ERROR "${var} holds a ';', which would split its paths "
      "into pieces: choose one without ';'")
  endif()
endforeach()

# Every directory a file goes to.
set(wlandiag_dests ${wlandiag_docdir} ${wlandiag_samplesdir})
foreach(p ${WLANDIAG_PROGRAMS})
  list(APPEND wlandiag_dests ${wlandiag_dir_${p}})
endforeach()
foreach(page ${WLANDIAG_PAGES})
  string(REGEX REPLACE ".*\\." "" section ${page})
  list(APPEND wlandiag_dests ${CMAKE_INSTALL_MANDIR}/man${section})
endforeach()
list(REMOVE_DUPLICATES wlandiag_dests)

# Before any file is installed: the directories the install is about to
# create are listed in <build>/install_dirs.txt (install-dirs.cmake), for the
# uninstall to remove when they are left empty.
install(CODE "set(WLANDIAG_INSTALL_DESTS \"${wlandiag_dests}\")
set(WLANDIAG_INSTALL_DIRS_FILE \"${CMAKE_BINARY_DIR}/install_dirs.txt\")")
install(SCRIPT ${PROJECT_SOURCE_DIR}/cmake/install-dirs.cmake)

foreach(p ${WLANDIAG_PROGRAMS})
  install(TARGETS ${p} RUNTIME DESTINATION ${wlandiag_dir_${p}})
endforeach()

foreach(page ${WLANDIAG_PAGES})
  string(REGEX REPLACE ".*\\." "" section ${page})
  install(FILES ${PROJECT_SOURCE_DIR}/man/${page}
          DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endforeach()

install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${wlandiag_docdir})
set(wlandiag_samples dual-closed.dump dual-open.dump v4k.dump tmpl.dump
  faulty.dump partition.bin)
list(TRANSFORM wlandiag_samples PREPEND ${PROJECT_SOURCE_DIR}/samples/)
install(FILES ${wlandiag_samples} DESTINATION ${wlandiag_samplesdir})
