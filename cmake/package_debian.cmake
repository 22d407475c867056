# CPack's .debs: Debian's split, one .deb per component of
# install_debian.cmake, in Debian's own naming (libvarnet1_1.4.0_amd64.deb),
# with the C runtime dependencies that dpkg-shlibdeps reads from the
# binaries, and what lintian asks of a package (they run clean:
# tests/linux/deb_lintian.sh).
include(${CMAKE_CURRENT_LIST_DIR}/install_debian.cmake)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL lib dev)
if(TARGET varnet-query)
  list(APPEND CPACK_COMPONENTS_ALL tools)
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SOURCE varnet)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VARNET_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_LIB_PACKAGE_NAME ${VARNET_DEB_LIB})
set(CPACK_DEBIAN_DEV_PACKAGE_NAME ${VARNET_DEB_DEV})
set(CPACK_DEBIAN_TOOLS_PACKAGE_NAME ${VARNET_DEB_TOOLS})
set(CPACK_DEBIAN_LIB_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_TOOLS_PACKAGE_SECTION utils)
# The development files name the library of their own version; the tool
# loads it by its soname, which dpkg-shlibdeps cannot see.
set(CPACK_VARNET_DEV_DEPENDS "${VARNET_DEB_LIB} (= ${PROJECT_VERSION})")
set(CPACK_VARNET_TOOLS_DEPENDS "${VARNET_DEB_LIB} (= ${PROJECT_VERSION})")
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS "${CPACK_VARNET_DEV_DEPENDS}")
set(CPACK_DEBIAN_TOOLS_PACKAGE_DEPENDS "${CPACK_VARNET_TOOLS_DEPENDS}")
# Each description is its synopsis (with no article, as Debian's are) and
# the extended text; the project's summary is not put before them.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "device vendor, model and other facts from the SMBIOS table")
set(VARNET_DEB_ABOUT "Varnet is a small native library that tells its host program which computer
it runs on: the device vendor and model, read from the SMBIOS firmware table.
It exports three C functions, which answer in UTF-8: GetDeviceVendor and
GetDeviceModel, and GetDeviceField for each fact of the record (maker,
family, version, serial numbers, UUID, chassis type, and more) and for the
identity fields it derives: the computer's maker and model as a person names
them, its kind, the hypervisor if any, and the 15 hardware IDs that Windows
computes and driver and firmware packages target.")
set(CPACK_DEBIAN_LIB_DESCRIPTION "library for the device vendor, model and other SMBIOS facts
${VARNET_DEB_ABOUT}

This package holds the shared library.")
set(CPACK_DEBIAN_DEV_DESCRIPTION "development files for libvarnet, the device facts library
${VARNET_DEB_ABOUT}

This package holds the header, the CMake package, the pkg-config file and
the libvarnet.so link, and the Python and C# bindings.")
set(CPACK_DEBIAN_TOOLS_DESCRIPTION "shows the device vendor, model and SMBIOS facts libvarnet reads
${VARNET_DEB_ABOUT}

This package holds varnet-query, which shows what the library answers, the
identity fields and hardware IDs included, and decodes firmware tables, with
its manual page and its guide, varnet-query.md.")
# shlibs for programs linked with the library: the version they were built with or later.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
# The loader's cache is refreshed by dpkg's ldconfig trigger; the postinst
# and postrm that CPack writes to call ldconfig themselves are taken out
# after the build (debian_lib_package.cmake).
set(CPACK_DEBIAN_LIB_PACKAGE_CONTROL_EXTRA ${CMAKE_CURRENT_LIST_DIR}/debian/triggers)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Built for another machine: Debian's name for it, and the dependency read
# from the binaries when cpack runs, since dpkg-shlibdeps reads only this
# machine's libraries.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/debian_depends.cmake)
if(CMAKE_CROSSCOMPILING AND VARNET_DEB_ARCH)  # named by the toolchain file
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${VARNET_DEB_ARCH})
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
  set(CPACK_VARNET_OBJDUMP ${CMAKE_OBJDUMP})
  set(CPACK_VARNET_LIB_BINARIES ${PROJECT_BINARY_DIR}/libvarnet.so)
  if(TARGET varnet-query)
    set(CPACK_VARNET_TOOLS_BINARIES ${PROJECT_BINARY_DIR}/varnet-query)
  endif()
endif()
# CPack writes no Multi-Arch field, and ldconfig scripts: libvarnet1 is
# made right with dpkg-deb once built.
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/debian_lib_package.cmake)
set(CPACK_VARNET_MULTIARCH_PACKAGE ${VARNET_DEB_LIB})
