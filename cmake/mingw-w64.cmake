# What both mingw-w64 toolchain files share; each sets
# CMAKE_SYSTEM_PROCESSOR and VARNET_MINGW_PREFIX first.
set(CMAKE_SYSTEM_NAME Windows)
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
