# The driver's diagnostic requests: the ioctl itself on FreeBSD, the simulated
# adapter (WLANDIAG_SIMDIR) on every other host.
if(CMAKE_SYSTEM_NAME STREQUAL "FreeBSD")
  add_library(wlport_driver STATIC diag_ioctl.cc)
else()
  add_library(wlport_driver STATIC simdriver.cc simfail.cc simfile.cc)
endif()
target_include_directories(wlport_driver PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(wlport_driver PUBLIC wldriver)
target_compile_options(wlport_driver PRIVATE ${WLANDIAG_PROGRAM_FLAGS})

if(WLANDIAG_TESTS AND NOT CMAKE_SYSTEM_NAME STREQUAL "FreeBSD")
  wlandiag_unit_test(simdriver_test
    SOURCES simdriver_test.cc simfail_test.cc
    LIBS wlport_driver wltestutil)
endif()
