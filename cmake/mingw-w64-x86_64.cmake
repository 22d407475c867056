# Cross-compiles for 64-bit Windows with Debian's mingw-w64 (g++-mingw-w64-x86-64).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(VARNET_MINGW_PREFIX x86_64-w64-mingw32)
# The win32 thread model needs no winpthread DLL.
find_program(CMAKE_C_COMPILER NAMES ${VARNET_MINGW_PREFIX}-gcc-win32 ${VARNET_MINGW_PREFIX}-gcc)
find_program(CMAKE_CXX_COMPILER NAMES ${VARNET_MINGW_PREFIX}-g++-win32 ${VARNET_MINGW_PREFIX}-g++)
find_program(CMAKE_RC_COMPILER NAMES ${VARNET_MINGW_PREFIX}-windres)
# Headers and libraries come from the mingw-w64 tree, never from the Linux
# host's. Trees given on CMAKE_PREFIX_PATH (an installed or unpacked Varnet,
# say) are roots too, so find_path and find_library look there as well.
set(CMAKE_FIND_ROOT_PATH /usr/${VARNET_MINGW_PREFIX} ${CMAKE_PREFIX_PATH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# CMake packages are searched as given (CMake's default, said here): Varnet's
# version file turns down a build for another system or pointer size.
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
# Debian's wine64 is not on the PATH; wine64 runs 64-bit programs in a 64-bit prefix.
find_program(VARNET_WINE64 NAMES wine64 PATHS /usr/lib/wine)
if(VARNET_WINE64)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${VARNET_WINE64})
endif()
