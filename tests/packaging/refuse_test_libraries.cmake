# Included right after project() by a configure that must build the game and its intro with a
# compiler alone: looking for any test or benchmark library stops it.
macro(find_package name)
  if("${name}" MATCHES "^(GTest|GMock|benchmark|PkgConfig)$")
    message(FATAL_ERROR "The game's own build looked for ${name}")
  endif()
  _find_package(${ARGV})
endmacro()

macro(pkg_check_modules)
  message(FATAL_ERROR "The game's own build looked for a library with pkg-config: ${ARGV}")
endmacro()
