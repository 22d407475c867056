# Read by cpack for each package it makes. The .deb of a build for another
# machine, which dpkg-shlibdeps cannot read, depends on the C library of the
# newest symbol version that its binaries ask for.
if(NOT CPACK_GENERATOR STREQUAL "DEB" OR NOT CPACK_VARNET_DEB_BINARIES)
  return()
endif()
set(newest 2.0)
foreach(binary IN LISTS CPACK_VARNET_DEB_BINARIES)
  execute_process(COMMAND ${CPACK_VARNET_OBJDUMP} -T ${binary} OUTPUT_VARIABLE symbols
                  COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCHALL "GLIBC_[0-9.]+" versions "${symbols}")
  foreach(version IN LISTS versions)
    string(REPLACE "GLIBC_" "" version ${version})
    if(version VERSION_GREATER newest)
      set(newest ${version})
    endif()
  endforeach()
endforeach()
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6 (>= ${newest})")
