# cmake --install: the programs and their manual pages, placed by
# GNUInstallDirs so that --prefix and DESTDIR are honoured.
#
# The programs are system administration tools documented in section 8, so
# they go to sbin (<prefix>/sbin); the dump format's page goes to section 5.
# Only the programs declared with wlandiag_program() are installed: the
# sample generator and the tests stay in the build tree.
include(GNUInstallDirs)

get_property(wlandiag_install_programs GLOBAL PROPERTY WLANDIAG_PROGRAMS)
install(TARGETS ${wlandiag_install_programs}
        RUNTIME DESTINATION ${CMAKE_INSTALL_SBINDIR})

# Every page is listed: a missing one fails at configure time.
set(wlandiag_man8 nvfetch.8 nvdual.8 nvsolo.8 nvtmpl.8 dfstune.8 ifmon.8)
set(wlandiag_man5 wlandiag-dump.5)
foreach(page ${wlandiag_man8} ${wlandiag_man5})
  if(NOT EXISTS ${PROJECT_SOURCE_DIR}/man/${page})
    message(FATAL_ERROR "manual page man/${page} is missing")
  endif()
endforeach()
list(TRANSFORM wlandiag_man8 PREPEND ${PROJECT_SOURCE_DIR}/man/)
list(TRANSFORM wlandiag_man5 PREPEND ${PROJECT_SOURCE_DIR}/man/)
install(FILES ${wlandiag_man8} DESTINATION ${CMAKE_INSTALL_MANDIR}/man8)
install(FILES ${wlandiag_man5} DESTINATION ${CMAKE_INSTALL_MANDIR}/man5)
