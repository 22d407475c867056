# Warnings as errors in the presets and the test command only (a user's or a
# distribution's own flags, or a newer compiler, may warn where ours does
# not, so there they stay warnings); the library itself needs
# no exception or type-information machinery, which keeps the DLL small.
add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Wconversion)
if(VARNET_WARNINGS_AS_ERRORS)
  add_compile_options(-Werror)
endif()
# GCC for 32-bit ARM notes each std::map iterator passed by value (the
# JSON library's, in the tests) as passed differently since GCC 7.1: a
# caution for C++ interfaces shared with code from older compilers. Varnet
# has none (the library's interface is C, the tool and the tests are built
# whole), and the iterators belong to the standard library's own
# functions, so there is nothing to change: the note is turned off.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_SYSTEM_PROCESSOR MATCHES "^(arm|armv7l)$")
  add_compile_options(-Wno-psabi)
endif()

if(VARNET_SANITIZE)
  add_compile_options(-fsanitize=${VARNET_SANITIZE} -fno-omit-frame-pointer
                      -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${VARNET_SANITIZE})
endif()

# 64-bit file offsets and inode numbers on 32-bit Linux too: without them,
# stat and readdir fail (EOVERFLOW) on a file system whose numbers are larger,
# as under qemu-user on a 64-bit host.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND CMAKE_SIZEOF_VOID_P EQUAL 4)
  add_compile_definitions(_FILE_OFFSET_BITS=64)
endif()

add_library(varnet_library_flags INTERFACE)
target_compile_options(varnet_library_flags INTERFACE
  $<$<COMPILE_LANGUAGE:CXX>:-fno-exceptions -fno-rtti -fno-asynchronous-unwind-tables>
  # No compiler version string in each object: in a DLL they add up to a kilobyte.
  -fno-ident)

# Coverage for libFuzzer in all code, not only in the fuzz targets.
if(VARNET_BUILD_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
