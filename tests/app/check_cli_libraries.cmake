# vantor-cli starts without Qt's GUI libraries: none of its verbs draws, and loading them
# (with the graphics stack below them) would make up most of its start-up time.
#   cmake -DREADELF=readelf -DCLI=path/to/vantor-cli -P check_cli_libraries.cmake
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND "${READELF}" --dynamic "${CLI}" OUTPUT_VARIABLE dynamic RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${READELF} --dynamic ${CLI} failed (${status})")
endif()
string(REGEX MATCHALL "\\(NEEDED\\)[^\n]*\\[[^]\n]+\\]" needed "${dynamic}")
if(NOT needed MATCHES "libQt6Core\\.so")
  message(FATAL_ERROR "no libQt6Core among the libraries of ${CLI}, so this check reads the wrong thing:\n${needed}")
endif()
foreach(library libQt6Gui libQt6Widgets libQt6OpenGL)
  if(needed MATCHES "${library}\\.so")
    message(FATAL_ERROR "vantor-cli loads ${library} at start:\n${needed}")
  endif()
endforeach()
