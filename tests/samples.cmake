if(TARGET mksample)
  wlandiag_e2e_test(samples_e2e_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/samples_e2e_test.cc)
endif()
