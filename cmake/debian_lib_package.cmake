# Run by cpack after it has made the packages (CPACK_POST_BUILD_SCRIPTS):
# libvarnet1's control area as Debian wants it, which CPack cannot write.
# CPack writes no Multi-Arch field, so libvarnet1 is opened with dpkg-deb,
# given "Multi-Arch: same" (its amd64 and arm64 builds install side by side)
# and built again. CPack also writes a postinst and a postrm that run
# ldconfig, for any package with a library in lib/: dpkg's ldconfig trigger
# (debian/triggers) does that, so they are left out of the rebuilt package.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
  get_filename_component(name ${deb} NAME)
  if(NOT name MATCHES "^${CPACK_VARNET_MULTIARCH_PACKAGE}_.*\\.deb$")
    continue()
  endif()
  set(tree ${CPACK_TOPLEVEL_DIRECTORY}/multiarch)
  file(REMOVE_RECURSE ${tree})
  execute_process(COMMAND dpkg-deb --raw-extract ${deb} ${tree} COMMAND_ERROR_IS_FATAL ANY)
  file(READ ${tree}/DEBIAN/control control)
  if(NOT control MATCHES "(^|\n)Multi-Arch:")
    string(REGEX REPLACE "((^|\n)Architecture: [^\n]*\n)" "\\1Multi-Arch: same\n" control "${control}")
    file(WRITE ${tree}/DEBIAN/control "${control}")
  endif()
  file(REMOVE ${tree}/DEBIAN/postinst ${tree}/DEBIAN/postrm)
  execute_process(COMMAND dpkg-deb --root-owner-group --build ${tree} ${deb} OUTPUT_QUIET
                  COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE ${tree})
endforeach()
