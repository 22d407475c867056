# Cross-compiles for 64-bit Windows with Debian's mingw-w64 (g++-mingw-w64-x86-64).
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(VARNET_MINGW_PREFIX x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
# Debian's wine64 is not on the PATH; wine64 runs 64-bit programs in a 64-bit prefix.
find_program(VARNET_WINE64 NAMES wine64 PATHS /usr/lib/wine)
if(VARNET_WINE64)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${VARNET_WINE64})
endif()
