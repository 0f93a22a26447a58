# Writes <build>/programs.txt: one line per program declared with
# wlandiag_program(), its name and its built file, for scripts/footprint.sh.
get_property(wlandiag_program_names GLOBAL PROPERTY WLANDIAG_PROGRAMS)
set(wlandiag_program_lines "")
foreach(p ${wlandiag_program_names})
  string(APPEND wlandiag_program_lines "${p} $<TARGET_FILE:${p}>\n")
endforeach()
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/programs.txt
     CONTENT "${wlandiag_program_lines}")
