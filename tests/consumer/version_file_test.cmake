# The version file's answer to consumers that spell their processor as
# toolchain files and uname do, against the Linux packages; and to consumers
# whose toolchain file names the target in the compiler's flags alone
# (clang with CMAKE_C_FLAGS_INIT --target=..., which leaves the processor
# and the library architecture empty), configured for real.
# Usage: cmake -DSOURCE=FOLDER -DWORK=FOLDER -P version_file_test.cmake
file(READ ${SOURCE}/cmake/VarnetConfigVersion.cmake.in template)
set(failures 0)
find_program(clang NAMES clang clang-14)
if(NOT clang)
  message(FATAL_ERROR "FAILED: needs clang (Debian package clang)")
endif()

# Configures a C project whose toolchain file gives clang the target in its
# flags alone, CONSUMER being FLAGS/SYSTEM (the system that the file names,
# "-" for none), and sets RESULT to yes or no: the version file in FOLDER's
# answer, followed by its version.
function(flags_case folder consumer result)
  string(REGEX REPLACE "/.*" "" flags "${consumer}")
  string(REGEX REPLACE ".*/" "" system "${consumer}")
  set(project ${folder}/flags-project)
  set(toolchain "set(CMAKE_C_COMPILER ${clang})\nset(CMAKE_C_FLAGS_INIT ${flags})\n"
                "set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)\n")
  if(NOT system STREQUAL "-")
    string(PREPEND toolchain "set(CMAKE_SYSTEM_NAME ${system})\n")
  endif()
  file(WRITE ${project}/toolchain.cmake ${toolchain})
  file(WRITE ${project}/CMakeLists.txt "cmake_minimum_required(VERSION 3.25)\nproject(consumer C)\n"
       "include(${folder}/VarnetConfigVersion.cmake)\nif(PACKAGE_VERSION_UNSUITABLE)\n"
       "  message(\"answer: no (\${PACKAGE_VERSION}) for '\${CMAKE_SYSTEM_PROCESSOR}'\")\nelse()\n"
       "  message(\"answer: yes (\${PACKAGE_VERSION}) for '\${CMAKE_SYSTEM_PROCESSOR}'\")\nendif()\n")
  file(REMOVE_RECURSE ${project}/build)
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${project} -B ${project}/build
                          -DCMAKE_TOOLCHAIN_FILE=${project}/toolchain.cmake
                  OUTPUT_QUIET ERROR_VARIABLE output RESULT_VARIABLE failed)
  string(REGEX MATCH "answer: [^\n]*" answer "${output}")
  if(failed OR NOT answer)
    set(answer "answer: not configured: ${output}")
  endif()
  string(REPLACE "answer: " "" answer "${answer}")
  set(${result} "${answer}" PARENT_SCOPE)
endfunction()

# Counts a failure unless GOT, an answer and its details, starts with want.
macro(check got)
  if(NOT "${got}" MATCHES "^${want}( |$)")
    message("FAILED: the ${packaged} package for a ${consumer_size}-byte ${consumer} build: "
            "${got}, want ${want}")
    math(EXPR failures "${failures} + 1")
  endif()
endmacro()
# package processor, its pointer size, the consumer's processor ("-": none),
# its pointer size, whether the package fits
foreach(case
    "x86_64 8 x86_64 8 yes" "x86_64 8 AMD64 8 yes" "x86_64 8 - 8 yes" "x86_64 8 ARM64 8 no"
    "x86_64 8 aarch64 8 no" "x86_64 8 i686 4 no" "aarch64 8 ARM64 8 yes" "aarch64 8 arm64 8 yes"
    "aarch64 8 x86_64 8 no" "aarch64 8 aarch64 4 no" "armv7l 4 armhf 4 yes" "armv7l 4 arm 4 yes"
    "armv7l 4 armv7-a 4 yes" "armv7l 4 - 4 yes" "armv7l 4 aarch64 4 yes" "armv7l 4 armv8l 4 yes"
    "armv7l 4 armv6l 4 no" "armv7l 4 i686 4 no" "armv7l 4 aarch64 8 no" "riscv64 8 x86_64 8 no"
    # the package, and the target that a toolchain file gives clang in its
    # flags, after the system that file names ("-": none, a native build)
    "x86_64 8 --target=aarch64-linux-gnu/Linux 8 no" "aarch64 8 --target=aarch64-linux-gnu/Linux 8 yes"
    "armv7l 4 --target=arm-linux-gnueabihf/Linux 4 yes" "x86_64 8 --target=riscv64-linux-gnu/Linux 8 no"
    "riscv64 8 --target=riscv64-linux-gnu/Linux 8 yes" "x86_64 8 --target=aarch64-linux-gnu/- 8 no"
    "aarch64 8 --target=aarch64-linux-gnu/- 8 yes" "x86_64 8 --target=x86_64-linux-gnu/- 8 yes")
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
  if(consumer MATCHES "^--target=")
    flags_case("${folder}" "${consumer}" got)
    check("${got}")
    continue()
  endif()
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
  check("${got} (${PACKAGE_VERSION})")
endforeach()
if(failures)
  message(FATAL_ERROR "${failures} cases failed")
endif()
