# Run by cmake --install before any file is installed: writes to
# WLANDIAG_INSTALL_DIRS_FILE the directories that installing into
# WLANDIAG_INSTALL_DESTS (relative to the prefix, or absolute) will create,
# one a line, each below its parent (deepest first), without DESTDIR, as
# install_manifest.txt lists the files: absolute, a relative prefix taken
# from the directory cmake --install runs in, as the files' paths are. The
# uninstall removes them when they are left empty; a directory that was
# there before is never listed, nor one twice.
#
# A prefix or DESTDIR holding a ';' is refused before anything is installed:
# CMake writes the manifest from a list, so such a path would be split into
# pieces there, and the uninstall would remove what the pieces name.
foreach(what "prefix" "DESTDIR")
  if(what STREQUAL "prefix")
    set(value "${CMAKE_INSTALL_PREFIX}")
  else()
    set(value "$ENV{DESTDIR}")
  endif()
  string(FIND "${value}" ";" semicolon)
  if(NOT semicolon EQUAL -1)
    message(FATAL_ERROR "wlandiag: the install ${what} \"${value}\" holds a ';', "
      "which would split its paths in install_manifest.txt and "
      "install_dirs.txt (and the uninstall would remove the wrong files): "
      "install under a ${what} without ';'. Nothing was installed.")
  endif()
endforeach()
set(created "")
get_filename_component(prefix "${CMAKE_INSTALL_PREFIX}" ABSOLUTE)
foreach(d ${WLANDIAG_INSTALL_DESTS})
  if(IS_ABSOLUTE "${d}")
    set(path "${d}")
  else()
    set(path "${prefix}/${d}")
  endif()
  # Up from the destination to the first directory that exists.
  # (No IN_LIST here: an install script runs without the project's policies.)
  while(NOT IS_DIRECTORY "$ENV{DESTDIR}${path}")
    list(FIND created "${path}" seen)
    if(NOT seen EQUAL -1)
      break()
    endif()
    list(APPEND created "${path}")
    get_filename_component(parent "${path}" DIRECTORY)
    if(parent STREQUAL path)
      break()
    endif()
    set(path "${parent}")
  endwhile()
endforeach()
# A parent is a prefix of its child, so sorts before it: reversed, every
# directory comes before its parent.
list(SORT created)
list(REVERSE created)
set(lines "")
foreach(path ${created})
  string(APPEND lines "${path}\n")
endforeach()
file(WRITE "${WLANDIAG_INSTALL_DIRS_FILE}" "${lines}")
