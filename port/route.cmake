# The routing socket, link-level address text and IPv6 name lookup that the
# event monitor needs from the platform.
add_library(wlport_route STATIC
  ${CMAKE_CURRENT_LIST_DIR}/route_socket.cc
  ${CMAKE_CURRENT_LIST_DIR}/link_ntoa.cc
  ${CMAKE_CURRENT_LIST_DIR}/inet6_name.cc)
target_include_directories(wlport_route PUBLIC ${CMAKE_CURRENT_LIST_DIR})
# The records are read with common's host-order accessors.
target_link_libraries(wlport_route PUBLIC wldriver wlout)
target_compile_options(wlport_route PRIVATE ${WLANDIAG_PROGRAM_FLAGS})

if(WLANDIAG_TESTS)
  wlandiag_unit_test(port_route_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/link_ntoa_test.cc
            ${CMAKE_CURRENT_LIST_DIR}/route_socket_test.cc
            ${CMAKE_CURRENT_LIST_DIR}/inet6_name_test.cc
    LIBS wlport_route wltest_messages)
endif()
