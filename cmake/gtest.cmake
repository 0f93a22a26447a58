# GoogleTest. A native build uses the installed library; a cross build compiles
# it from Debian's source package (googletest, /usr/src/googletest) with the
# cross compiler, without this project's warning flags.
if(CMAKE_CROSSCOMPILING)
  set(WLANDIAG_GTEST_SOURCE /usr/src/googletest CACHE PATH
      "GoogleTest sources compiled into cross builds")
  if(NOT EXISTS ${WLANDIAG_GTEST_SOURCE}/CMakeLists.txt)
    message(FATAL_ERROR "no GoogleTest sources in ${WLANDIAG_GTEST_SOURCE} "
            "(Debian package googletest)")
  endif()
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  get_directory_property(wlandiag_saved_options COMPILE_OPTIONS)
  set_directory_properties(PROPERTIES COMPILE_OPTIONS "")
  add_subdirectory(${WLANDIAG_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest
                   EXCLUDE_FROM_ALL)
  set_directory_properties(PROPERTIES COMPILE_OPTIONS "${wlandiag_saved_options}")
  if(NOT TARGET GTest::gtest)
    add_library(GTest::gtest ALIAS gtest)
    add_library(GTest::gtest_main ALIAS gtest_main)
  endif()
else()
  find_package(GTest REQUIRED)
endif()
