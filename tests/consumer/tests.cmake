# The header's version macros name the project's version.
add_test(NAME header_version
         COMMAND ${CMAKE_COMMAND} -DHEADER=${PROJECT_SOURCE_DIR}/api/varnet.h
                 -DVERSION=${PROJECT_VERSION} -P ${CMAKE_CURRENT_LIST_DIR}/check_header_version.cmake)

# The version file takes the package for this machine however a consumer's
# toolchain or uname names the processor, and refuses the others.
add_test(NAME version_file_processors
         COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR}
                 -DWORK=${CMAKE_CURRENT_BINARY_DIR}/version_file -P ${CMAKE_CURRENT_LIST_DIR}/version_file_test.cmake)

# Configuring without the test packages, or with one missing.
if(NOT WIN32 AND NOT VARNET_SANITIZE)
  add_test(NAME configure_test_packages
           COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/configure_test.sh ${PROJECT_SOURCE_DIR})
  set_tests_properties(configure_test_packages PROPERTIES TIMEOUT 300)
endif()

# The installed tree and the archives, as users take them in. Plain builds
# only: what the sanitizer builds install is not what ships.
if(VARNET_SANITIZE OR NOT VARNET_INSTALL)
  return()
endif()
if(WIN32)
  if(CMAKE_SYSTEM_PROCESSOR STREQUAL "aarch64")
    set(platform arm64)
  elseif(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(platform x64)
  else()
    set(platform x86)
  endif()
  set(consumer_compiler "")  # each tree's own toolchain file
else()
  set(platform linux)
  set(consumer_compiler ${CMAKE_C_COMPILER})
  if(CMAKE_CROSSCOMPILING)
    list(APPEND consumer_compiler ${CMAKE_TOOLCHAIN_FILE})
  endif()
endif()
add_test(NAME package_consumers
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/consumer_test.sh ${PROJECT_BINARY_DIR}
                 ${PROJECT_VERSION} ${platform} ${consumer_compiler})
# CPack builds its preinstall target in the build tree: one run at a time.
set_tests_properties(package_consumers PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 600
                     RESOURCE_LOCK cpack
                     ENVIRONMENT "VARNET_RUN_PREFIX=${VARNET_RUN_PREFIX}")
if(NOT WIN32)
  add_test(NAME deb_lintian
           COMMAND bash ${PROJECT_SOURCE_DIR}/tests/linux/deb_lintian.sh ${PROJECT_BINARY_DIR})
  set_tests_properties(deb_lintian PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300 RESOURCE_LOCK cpack)
  # This system's dpkg installs only its own machine's packages; while they
  # are installed, nothing else runs, since they are seen system-wide.
  if(NOT CMAKE_CROSSCOMPILING)
    add_test(NAME deb_install
             COMMAND bash ${PROJECT_SOURCE_DIR}/tests/linux/deb_install_test.sh ${PROJECT_BINARY_DIR}
                     ${CMAKE_C_COMPILER})
    set_tests_properties(deb_install PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300 RUN_SERIAL ON)
  else()
    add_test(NAME deb_multiarch
             COMMAND bash ${PROJECT_SOURCE_DIR}/tests/linux/deb_multiarch_test.sh ${PROJECT_BINARY_DIR}
                     ${PROJECT_BINARY_DIR}/../linux)
    set_tests_properties(deb_multiarch PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300 RESOURCE_LOCK cpack)
  endif()
endif()
