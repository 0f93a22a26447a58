# cmake --install: the programs and their manual pages, placed by
# GNUInstallDirs so that --prefix and DESTDIR are honoured.
#
# The programs are system administration tools documented in section 8, so
# they go to sbin (<prefix>/sbin); the dump format's page goes to section 5,
# the suite's overview to section 7.
# Only the programs declared with wlandiag_program() are installed: the
# sample generator and the tests stay in the build tree.
include(GNUInstallDirs)

get_property(wlandiag_install_programs GLOBAL PROPERTY WLANDIAG_PROGRAMS)
install(TARGETS ${wlandiag_install_programs}
        RUNTIME DESTINATION ${CMAKE_INSTALL_SBINDIR})

# Every page is listed: a missing one fails at configure time.
set(wlandiag_man8 nvfetch.8 nvcheck.8 nvdual.8 nvsolo.8 nvtmpl.8 dfstune.8 ifmon.8)
set(wlandiag_man5 wlandiag-dump.5)
set(wlandiag_man7 wlandiag.7)
foreach(page ${wlandiag_man8} ${wlandiag_man5} ${wlandiag_man7})
  if(NOT EXISTS ${PROJECT_SOURCE_DIR}/man/${page})
    message(FATAL_ERROR "manual page man/${page} is missing")
  endif()
endforeach()
list(TRANSFORM wlandiag_man8 PREPEND ${PROJECT_SOURCE_DIR}/man/)
list(TRANSFORM wlandiag_man5 PREPEND ${PROJECT_SOURCE_DIR}/man/)
list(TRANSFORM wlandiag_man7 PREPEND ${PROJECT_SOURCE_DIR}/man/)
install(FILES ${wlandiag_man8} DESTINATION ${CMAKE_INSTALL_MANDIR}/man8)
install(FILES ${wlandiag_man5} DESTINATION ${CMAKE_INSTALL_MANDIR}/man5)
install(FILES ${wlandiag_man7} DESTINATION ${CMAKE_INSTALL_MANDIR}/man7)

# The licence, and the sample dumps the pages' examples decode, where the
# pages say they are: <prefix>/share/doc/wlandiag and
# <prefix>/share/wlandiag/samples.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/wlandiag)
set(wlandiag_samples dual-closed.dump dual-open.dump v4k.dump tmpl.dump)
list(TRANSFORM wlandiag_samples PREPEND ${PROJECT_SOURCE_DIR}/samples/)
install(FILES ${wlandiag_samples}
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/wlandiag/samples)
