# varnet.dll: three undecorated exports with fixed ordinals, a version
# resource, and imports from KERNEL32.dll, msvcrt.dll and ADVAPI32.dll only.
enable_language(RC)
configure_file(${PROJECT_SOURCE_DIR}/api/varnet.rc.in ${PROJECT_BINARY_DIR}/varnet.rc @ONLY)
target_sources(varnet PRIVATE
  ${PROJECT_SOURCE_DIR}/api/dllmain.cpp
  ${PROJECT_SOURCE_DIR}/api/varnet.def
  ${PROJECT_BINARY_DIR}/varnet.rc)
set_target_properties(varnet PROPERTIES PREFIX "" OUTPUT_NAME varnet)
target_link_options(varnet PRIVATE -s)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_link_options(varnet PRIVATE -static -static-libgcc -static-libstdc++
                      -Wl,--enable-stdcall-fixup)
endif()

# DllMain is the DLL's entry point, with no C runtime start-up code around
# it. That code runs at attach and detach under the loader lock: the 32-bit
# one registers unwind tables by looking up libgcc_s_dw2-1.dll and pinning it
# with LoadLibraryA (FreeLibrary at detach), and its start-up lock waits on
# other threads with Sleep. Compiler flags cannot drop it, only leaving the
# start files out can. The library needs none of it: no exceptions or
# unwinding, no constructors, no thread-local data, no atexit (check_dll.sh
# keeps it so). Nor does it reach another DLL's data but through dllimport:
# importing data automatically needs relocations that only that code applies,
# so it is turned off, and the link fails instead.
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  set(VARNET_DLL_ENTRY _DllMain@12)  # stdcall-decorated
else()
  set(VARNET_DLL_ENTRY DllMain)
endif()
target_link_options(varnet PRIVATE -nostartfiles -Wl,--entry=${VARNET_DLL_ENTRY}
                    -Wl,--disable-auto-import)
if(CMAKE_SYSTEM_PROCESSOR STREQUAL "aarch64")
  include(${CMAKE_CURRENT_LIST_DIR}/library_win_arm64.cmake)
endif()
