# varnet.dll: six undecorated exports with fixed ordinals, a version
# resource, and imports from KERNEL32.dll, msvcrt.dll and ADVAPI32.dll only.
enable_language(RC)
configure_file(${PROJECT_SOURCE_DIR}/api/varnet.rc.in ${PROJECT_BINARY_DIR}/varnet.rc @ONLY)
target_sources(varnet PRIVATE
  ${PROJECT_SOURCE_DIR}/api/dllmain.cpp
  ${PROJECT_SOURCE_DIR}/api/varnet.def
  ${PROJECT_BINARY_DIR}/varnet.rc)
set_target_properties(varnet PROPERTIES PREFIX "" OUTPUT_NAME varnet)
target_link_options(varnet PRIVATE -s)
# Each function and constant in a section of its own, so that the link keeps
# only what the exports reach: the DLL stays within its 32 KB.
target_compile_options(varnet_core PRIVATE -ffunction-sections -fdata-sections)
target_compile_options(varnet PRIVATE -ffunction-sections -fdata-sections)
target_link_options(varnet PRIVATE -Wl,--gc-sections)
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

# varnet.lib, the import library that MSVC's linker takes, made from the same
# .def file; its x86 symbols carry the cdecl underscore and import the names
# undecorated, as the DLL exports them.
find_program(VARNET_DLLTOOL NAMES llvm-dlltool llvm-dlltool-14)
if(VARNET_DLLTOOL)
  if(CMAKE_SYSTEM_PROCESSOR STREQUAL "aarch64")
    set(VARNET_DLLTOOL_MACHINE arm64)
  elseif(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(VARNET_DLLTOOL_MACHINE i386:x86-64)
  else()
    set(VARNET_DLLTOOL_MACHINE i386)
  endif()
  add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/varnet.lib
                     COMMAND ${VARNET_DLLTOOL} -m ${VARNET_DLLTOOL_MACHINE}
                             -d ${PROJECT_SOURCE_DIR}/api/varnet.def -l ${PROJECT_BINARY_DIR}/varnet.lib
                     DEPENDS ${PROJECT_SOURCE_DIR}/api/varnet.def VERBATIM)
  add_custom_target(varnet_msvc_import_library ALL DEPENDS ${PROJECT_BINARY_DIR}/varnet.lib)
elseif(VARNET_INSTALL)
  message(FATAL_ERROR "llvm-dlltool not found, which makes the import library varnet.lib that "
                      "the install and the zip carry: install the Debian package llvm, or "
                      "configure with -DVARNET_INSTALL=OFF")
endif()
