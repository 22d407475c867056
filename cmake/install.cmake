# What `cmake --install` puts in place: the library, varnet.h (with the .def
# file for the DLL), the licence, the README and docs/, and the CMake package with
# the imported target Varnet::varnet; on Linux also varnet.pc.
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
  install(FILES ${PROJECT_SOURCE_DIR}/api/varnet.def DESTINATION ${CMAKE_INSTALL_LIBDIR})
endif()
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/README.md
        DESTINATION ${VARNET_DOC_DIR})
# Beside the README, whose links lead there.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs DESTINATION ${VARNET_DOC_DIR})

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

if(NOT WIN32)
  # pkg-config finds the prefix from the file's own folder, for the same reason.
  file(RELATIVE_PATH VARNET_PC_TO_PREFIX /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/varnet.pc.in ${PROJECT_BINARY_DIR}/varnet.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/varnet.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endif()
