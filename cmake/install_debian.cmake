# The .deb packages, in Debian's split, each from its own install component:
# libvarnet1 (the library in the multiarch folder), libvarnet-dev (the header,
# the CMake package, varnet.pc, the libvarnet.so link, the bindings) and
# varnet-tools (varnet-query, its man page and docs/varnet-query.md), each
# with Debian's copyright file and changelog in /usr/share/doc/<package>/.
# These rules run only for CPack's .deb (EXCLUDE_FROM_ALL): `cmake --install`
# and the .tar.gz keep the plain layout of install.cmake.
set(VARNET_DEB_LIBDIR lib)
if(CMAKE_LIBRARY_ARCHITECTURE)
  set(VARNET_DEB_LIBDIR lib/${CMAKE_LIBRARY_ARCHITECTURE})
endif()
set(VARNET_DEB_LIB libvarnet${PROJECT_VERSION_MAJOR})
set(VARNET_DEB_DEV libvarnet-dev)
set(VARNET_DEB_TOOLS varnet-tools)

install(TARGETS varnet EXPORT VarnetDebianTargets
        LIBRARY DESTINATION ${VARNET_DEB_LIBDIR} COMPONENT lib NAMELINK_COMPONENT dev
                EXCLUDE_FROM_ALL)
install(EXPORT VarnetDebianTargets FILE VarnetTargets.cmake NAMESPACE Varnet::
        DESTINATION ${VARNET_DEB_LIBDIR}/cmake/Varnet COMPONENT dev EXCLUDE_FROM_ALL)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/VarnetConfig.cmake ${PROJECT_BINARY_DIR}/VarnetConfigVersion.cmake
              ${PROJECT_BINARY_DIR}/VarnetVersionNumbers.cmake
        DESTINATION ${VARNET_DEB_LIBDIR}/cmake/Varnet COMPONENT dev EXCLUDE_FROM_ALL)
install(FILES ${PROJECT_SOURCE_DIR}/api/varnet.h DESTINATION include COMPONENT dev EXCLUDE_FROM_ALL)
# varnet.pc naming /usr and the multiarch folder: pkg-config gives -lvarnet alone.
function(varnet_deb_pc)
  set(VARNET_PC_PREFIX /usr)
  set(CMAKE_INSTALL_LIBDIR ${VARNET_DEB_LIBDIR})
  set(CMAKE_INSTALL_INCLUDEDIR include)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/varnet.pc.in ${PROJECT_BINARY_DIR}/pkgconfig-deb/varnet.pc
                 @ONLY)
endfunction()
varnet_deb_pc()
install(FILES ${PROJECT_BINARY_DIR}/pkgconfig-deb/varnet.pc DESTINATION ${VARNET_DEB_LIBDIR}/pkgconfig
        COMPONENT dev EXCLUDE_FROM_ALL)
install(FILES ${PROJECT_SOURCE_DIR}/examples/python/varnet.py ${PROJECT_SOURCE_DIR}/examples/csharp/Varnet.cs
        DESTINATION share/varnet/bindings COMPONENT dev EXCLUDE_FROM_ALL)
install(FILES ${PROJECT_SOURCE_DIR}/examples/kestrel-k14.rsmb
              ${PROJECT_SOURCE_DIR}/tools/serve-table/serve-table.sh
              ${PROJECT_SOURCE_DIR}/tests/linux/helgrind.supp
        DESTINATION share/varnet/testing COMPONENT dev EXCLUDE_FROM_ALL)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION share/doc/${VARNET_DEB_DEV} COMPONENT dev
        EXCLUDE_FROM_ALL)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs DESTINATION share/doc/${VARNET_DEB_DEV} COMPONENT dev
        EXCLUDE_FROM_ALL)

if(TARGET varnet-query)
  install(TARGETS varnet-query RUNTIME DESTINATION bin COMPONENT tools EXCLUDE_FROM_ALL)
  install(FILES ${PROJECT_BINARY_DIR}/tools/man/varnet-query.1.gz DESTINATION share/man/man1
          COMPONENT tools EXCLUDE_FROM_ALL)
  # The tool's guide, with examples the man page lacks, for those who install the tool alone.
  install(FILES ${PROJECT_SOURCE_DIR}/docs/varnet-query.md DESTINATION share/doc/${VARNET_DEB_TOOLS}
          COMPONENT tools EXCLUDE_FROM_ALL)
endif()

# Identical in every package and on every machine, as Multi-Arch: same asks
# of libvarnet1's (the changelog's date is the same for every build of one
# commit: install_linux.cmake).
foreach(component lib dev tools)
  string(TOUPPER ${component} name)
  install(FILES ${PROJECT_BINARY_DIR}/debian/copyright ${PROJECT_BINARY_DIR}/debian/gz/changelog.gz
          DESTINATION share/doc/${VARNET_DEB_${name}} COMPONENT ${component} EXCLUDE_FROM_ALL)
endforeach()
