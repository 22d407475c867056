# What the tests and the benchmarks build with, each found or named by the
# Debian package that brings it (scripts/install-deps.sh installs them all).
function(varnet_missing_package what debian)
  message(FATAL_ERROR "${what} not found: install the Debian package ${debian} "
                      "(scripts/install-deps.sh installs all that the tests need), "
                      "or configure with -DVARNET_BUILD_TESTS=OFF")
endfunction()

# find_package(NAME ARGS...), failing with what it is and its Debian package.
macro(varnet_find_test_package name what debian)
  find_package(${name} ${ARGN})
  if(NOT ${name}_FOUND)
    varnet_missing_package("${what}" ${debian})
  endif()
endmacro()
