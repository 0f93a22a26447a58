# cmake --install: the programs and their manual pages, placed by
# GNUInstallDirs so that --prefix and DESTDIR are honoured.
#
# The programs are system administration tools documented in section 8, so
# they go to sbin (<prefix>/sbin); the dump format's page goes to section 5,
# the suite's overview to section 7.
# Only the suite's programs (WLANDIAG_PROGRAMS) are installed: the sample
# generator and the tests stay in the build tree. The pages are those of
# WLANDIAG_PAGES, each in the section its name ends with (programs.cmake has
# checked that each exists).
include(GNUInstallDirs)

install(TARGETS ${WLANDIAG_PROGRAMS}
        RUNTIME DESTINATION ${CMAKE_INSTALL_SBINDIR})

foreach(page ${WLANDIAG_PAGES})
  string(REGEX REPLACE ".*\\." "" section ${page})
  install(FILES ${PROJECT_SOURCE_DIR}/man/${page}
          DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endforeach()

# The licence, and the sample dumps the pages' examples decode, where the
# pages say they are: <prefix>/share/doc/wlandiag and
# <prefix>/share/wlandiag/samples.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/wlandiag)
set(wlandiag_samples dual-closed.dump dual-open.dump v4k.dump tmpl.dump)
list(TRANSFORM wlandiag_samples PREPEND ${PROJECT_SOURCE_DIR}/samples/)
install(FILES ${wlandiag_samples}
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/wlandiag/samples)
