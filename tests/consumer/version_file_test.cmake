# The version file's answer to consumers that spell their processor as
# toolchain files and uname do, against the Linux packages.
# Usage: cmake -DSOURCE=FOLDER -DWORK=FOLDER -P version_file_test.cmake
file(READ ${SOURCE}/cmake/VarnetConfigVersion.cmake.in template)
set(failures 0)
# package processor, its pointer size, the consumer's processor ("-": none),
# its pointer size, whether the package fits
foreach(case
    "x86_64 8 x86_64 8 yes" "x86_64 8 AMD64 8 yes" "x86_64 8 - 8 yes" "x86_64 8 ARM64 8 no"
    "x86_64 8 aarch64 8 no" "x86_64 8 i686 4 no" "aarch64 8 ARM64 8 yes" "aarch64 8 arm64 8 yes"
    "aarch64 8 x86_64 8 no" "aarch64 8 aarch64 4 no" "armv7l 4 armhf 4 yes" "armv7l 4 arm 4 yes"
    "armv7l 4 armv7-a 4 yes" "armv7l 4 - 4 yes" "armv7l 4 aarch64 4 yes" "armv7l 4 armv8l 4 yes"
    "armv7l 4 armv6l 4 no" "armv7l 4 i686 4 no" "armv7l 4 aarch64 8 no" "riscv64 8 x86_64 8 no")
  string(REPLACE " " ";" case "${case}")
  list(GET case 0 packaged)
  list(GET case 1 packaged_size)
  list(GET case 2 consumer)
  list(GET case 3 consumer_size)
  list(GET case 4 want)
  set(folder ${WORK}/${packaged})
  file(WRITE ${folder}/VarnetVersionNumbers.cmake
       "set(PACKAGE_VERSION 1.4.0)\nif(NOT CMAKE_SIZEOF_VOID_P STREQUAL ${packaged_size})\n"
       "  set(PACKAGE_VERSION_UNSUITABLE TRUE)\nendif()\n")
  set(CMAKE_SYSTEM_NAME Linux)
  set(CMAKE_SYSTEM_PROCESSOR ${packaged})
  string(CONFIGURE "${template}" version_file @ONLY)
  file(WRITE ${folder}/VarnetConfigVersion.cmake "${version_file}")
  # As find_package evaluates it: the consumer's variables, a clean result.
  set(CMAKE_SYSTEM_PROCESSOR "${consumer}")
  if(consumer STREQUAL "-")
    set(CMAKE_SYSTEM_PROCESSOR "")
  endif()
  set(CMAKE_SIZEOF_VOID_P ${consumer_size})
  unset(PACKAGE_VERSION_UNSUITABLE)
  include(${folder}/VarnetConfigVersion.cmake)
  set(got yes)
  if(PACKAGE_VERSION_UNSUITABLE)
    set(got no)
  endif()
  if(NOT got STREQUAL want)
    message("FAILED: the ${packaged} package for a ${consumer_size}-byte ${consumer} build: "
            "${got}, want ${want} (${PACKAGE_VERSION})")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "${failures} cases failed")
endif()
