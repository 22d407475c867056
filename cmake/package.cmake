# CPack: one archive per platform, named with the version and the platform.
# A zip for each DLL; for Linux a .tar.gz and the .debs of Debian's split
# (package_debian.cmake). Each holds what `cmake --install` puts in place,
# varnet-query included, stripped.
if(WIN32)
  if(CMAKE_SYSTEM_PROCESSOR STREQUAL "aarch64")
    set(VARNET_PACKAGE_PLATFORM windows-arm64)
  elseif(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(VARNET_PACKAGE_PLATFORM windows-x64)
  else()
    set(VARNET_PACKAGE_PLATFORM windows-x86)
  endif()
  set(CPACK_GENERATOR ZIP)
else()
  string(TOLOWER "${CMAKE_SYSTEM_NAME}-${CMAKE_SYSTEM_PROCESSOR}" VARNET_PACKAGE_PLATFORM)
  set(CPACK_GENERATOR TGZ DEB)
endif()

set(CPACK_PACKAGE_NAME varnet)
set(CPACK_PACKAGE_VENDOR "The Varnet authors")
set(CPACK_PACKAGE_FILE_NAME varnet-${PROJECT_VERSION}-${VARNET_PACKAGE_PLATFORM})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_RESOURCE_FILE_README ${PROJECT_SOURCE_DIR}/README.md)
set(CPACK_STRIP_FILES ON)

if(NOT WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/package_debian.cmake)
endif()

include(CPack)
