# Read by cpack for each package it makes. The .debs of a build for another
# machine, which dpkg-shlibdeps cannot read, depend on the C library of the
# newest symbol version that their binaries ask for.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
# What the summary would put before each component's own synopsis.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${CPACK_DEFAULT_PACKAGE_DESCRIPTION_SUMMARY}")
foreach(component LIB TOOLS)
  if(NOT CPACK_VARNET_${component}_BINARIES)
    continue()
  endif()
  set(newest 2.0)
  foreach(binary IN LISTS CPACK_VARNET_${component}_BINARIES)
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
  set(CPACK_DEBIAN_${component}_PACKAGE_DEPENDS "libc6 (>= ${newest})")
  if(CPACK_VARNET_${component}_DEPENDS)
    string(APPEND CPACK_DEBIAN_${component}_PACKAGE_DEPENDS ", ${CPACK_VARNET_${component}_DEPENDS}")
  endif()
endforeach()
