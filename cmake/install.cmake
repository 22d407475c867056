# What `cmake --install` puts in place: the library, varnet.h (with the .def
# file and MSVC's import library varnet.lib for the DLL), the licence, the
# README and docs/, the bindings, and the CMake package with the imported
# target Varnet::varnet (for the DLLs with the toolchain files beside it); on
# Linux also varnet.pc and what a Debian package carries.
include(CMakePackageConfigHelpers)
option(VARNET_INSTALL_STRIPPED "Strip what is installed (the build tree keeps its symbols)" ON)
set(VARNET_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Varnet)
if(WIN32)
  set(VARNET_DOC_DIR .)  # beside bin/ and lib/ at the top of the zip
else()
  set(VARNET_DOC_DIR ${CMAKE_INSTALL_DOCDIR})
endif()

# Runs before the rules below: as if every install were given --strip.
if(VARNET_INSTALL_STRIPPED)
  install(CODE "if(NOT DEFINED CMAKE_INSTALL_DO_STRIP)\n  set(CMAKE_INSTALL_DO_STRIP 1)\nendif()")
endif()

install(TARGETS varnet EXPORT VarnetTargets
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(FILES ${PROJECT_SOURCE_DIR}/api/varnet.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
if(WIN32)
  install(FILES ${PROJECT_SOURCE_DIR}/api/varnet.def ${PROJECT_BINARY_DIR}/varnet.lib
          DESTINATION ${CMAKE_INSTALL_LIBDIR})
endif()
# The vendor-prefix names built into the library come under their own
# licence, whose notice travels with every binary.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/README.md
              ${PROJECT_SOURCE_DIR}/identity/vendor-prefixes.LICENSE
        DESTINATION ${VARNET_DOC_DIR})
# Beside the README, whose links lead there.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs DESTINATION ${VARNET_DOC_DIR})
# The Python and C# bindings, one file each, in every install and archive.
install(FILES ${PROJECT_SOURCE_DIR}/examples/python/varnet.py
              ${PROJECT_SOURCE_DIR}/examples/csharp/Varnet.cs
        DESTINATION ${CMAKE_INSTALL_DATADIR}/varnet/bindings)
# What a host's developer needs to test on a given table
# (docs/testing-hosts.md), in every archive, those without varnet-query too:
# the sample, the script that serves a table, the race detector's
# suppressions.
install(FILES ${PROJECT_SOURCE_DIR}/examples/kestrel-k14.rsmb
              ${PROJECT_SOURCE_DIR}/tools/serve-table/serve-table.sh
              ${PROJECT_SOURCE_DIR}/tests/linux/helgrind.supp
        DESTINATION ${CMAKE_INSTALL_DATADIR}/varnet/testing)

# The package: paths in it are relative to where it is installed, so an
# unpacked archive works from any folder.
install(EXPORT VarnetTargets NAMESPACE Varnet:: DESTINATION ${VARNET_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/VarnetVersionNumbers.cmake
                                 COMPATIBILITY SameMajorVersion)
configure_file(${CMAKE_CURRENT_LIST_DIR}/VarnetConfigVersion.cmake.in
               ${PROJECT_BINARY_DIR}/VarnetConfigVersion.cmake @ONLY)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/VarnetConfig.cmake
              ${PROJECT_BINARY_DIR}/VarnetConfigVersion.cmake
              ${PROJECT_BINARY_DIR}/VarnetVersionNumbers.cmake
        DESTINATION ${VARNET_CMAKE_DIR})
if(WIN32)
  # What a consumer cross-building with mingw-w64 points CMAKE_TOOLCHAIN_FILE
  # at (for ARM64 the clang one, which stands alone).
  set(toolchains ${CMAKE_CURRENT_LIST_DIR}/mingw-w64-${CMAKE_SYSTEM_PROCESSOR}.cmake)
  if(NOT CMAKE_SYSTEM_PROCESSOR STREQUAL "aarch64")
    list(APPEND toolchains ${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
  endif()
  install(FILES ${toolchains} DESTINATION ${VARNET_CMAKE_DIR})
else()
  include(${CMAKE_CURRENT_LIST_DIR}/install_linux.cmake)
endif()
