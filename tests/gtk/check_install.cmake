# Installs the build in BUILD_DIR under PREFIX (emptied first) and checks what lands there:
# the program, its desktop entry naming it and its icon, and the icon as a 32 x 32 PNG picture.
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

set(program "${PREFIX}/bin/tolvin")
set(entry "${PREFIX}/share/applications/tolvin.desktop")
set(icon "${PREFIX}/share/icons/hicolor/32x32/apps/tolvin.png")
foreach(path IN ITEMS "${program}" "${entry}" "${icon}")
  if(NOT EXISTS "${path}")
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endforeach()
execute_process(COMMAND test -x "${program}" RESULT_VARIABLE notExecutable)
if(notExecutable)
  message(FATAL_ERROR "not executable: ${program}")
endif()

file(STRINGS "${entry}" lines)
foreach(wanted IN ITEMS "[Desktop Entry]" "Type=Application" "Exec=tolvin" "Icon=tolvin")
  list(FIND lines "${wanted}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${entry} lacks the line ${wanted}")
  endif()
endforeach()

# The PNG signature, then the IHDR chunk with the width and height as 32-bit big-endian numbers.
file(READ "${icon}" header LIMIT 24 HEX)
string(SUBSTRING "${header}" 0 16 signature)
string(SUBSTRING "${header}" 32 16 size)
if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT size STREQUAL "0000002000000020")
  message(FATAL_ERROR "${icon} is not a 32 x 32 PNG picture: ${header}")
endif()

# Nothing of the tests, tools or libraries comes along.
file(GLOB_RECURSE installed RELATIVE "${PREFIX}" "${PREFIX}/*")
list(LENGTH installed count)
if(NOT count EQUAL 3)
  message(FATAL_ERROR "more than the three files installed: ${installed}")
endif()
message(STATUS "installed: ${installed}")
