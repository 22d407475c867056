# Cross-compiles for 64-bit ARM Windows with Debian's clang, lld and LLVM
# tools (packages clang, lld, llvm), the mingw-w64 headers (mingw-w64-common)
# and the C++ headers of the x86-64 mingw-w64 g++ (g++-mingw-w64-x86-64),
# whose configuration describes the same C runtime. Debian has no mingw-w64 C
# runtime for ARM64 (start-up files, libmingwex, import libraries): what links
# here brings its own entry point and import libraries, as varnet.dll does
# (cmake/library_win_arm64.cmake in Varnet's sources).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(VARNET_MINGW_PREFIX aarch64-w64-mingw32)
find_program(CMAKE_C_COMPILER NAMES clang clang-14 REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES clang++ clang++-14 REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES llvm-windres llvm-windres-14 REQUIRED)
find_program(CMAKE_AR NAMES llvm-ar llvm-ar-14 REQUIRED)
find_program(CMAKE_RANLIB NAMES llvm-ranlib llvm-ranlib-14 REQUIRED)
foreach(language C CXX ASM)
  set(CMAKE_${language}_COMPILER_TARGET ${VARNET_MINGW_PREFIX})
endforeach()

# Only these headers: clang would add the Linux host's /usr/include.
execute_process(COMMAND ${CMAKE_C_COMPILER} -print-resource-dir OUTPUT_VARIABLE clang_resources
                OUTPUT_STRIP_TRAILING_WHITESPACE)
set(c_includes "-nostdinc -isystem ${clang_resources}/include -isystem /usr/share/mingw-w64/include")
set(CMAKE_C_FLAGS_INIT "${c_includes}")
set(CMAKE_ASM_FLAGS_INIT "${c_includes}")
set(CMAKE_CXX_FLAGS_INIT "${c_includes}")
# Without g++-mingw-w64-x86-64, C++ finds no standard headers (C still builds).
file(GLOB cxx_headers LIST_DIRECTORIES true /usr/lib/gcc/x86_64-w64-mingw32/*-win32/include/c++)
if(cxx_headers)
  list(GET cxx_headers -1 cxx_headers)
  string(PREPEND CMAKE_CXX_FLAGS_INIT
         "-isystem ${cxx_headers} -isystem ${cxx_headers}/x86_64-w64-mingw32 ")
endif()
set(CMAKE_RC_FLAGS_INIT
    "--target=${VARNET_MINGW_PREFIX} --preprocessor-arg=-nostdinc --include-dir=/usr/share/mingw-w64/include")
# No default libraries either (the compiler's flags, the headers' among them,
# are on the link line too, unused there).
foreach(kind EXE SHARED MODULE)
  set(CMAKE_${kind}_LINKER_FLAGS_INIT "-fuse-ld=lld -nostdlib -Wno-unused-command-line-argument")
endforeach()
foreach(language C CXX)
  set(CMAKE_${language}_STANDARD_LIBRARIES "" CACHE STRING "Libraries linked into every program")
endforeach()
# With no C runtime a test program cannot link: compiler checks build a library.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

set(CMAKE_FIND_ROOT_PATH /usr/share/mingw-w64 ${CMAKE_PREFIX_PATH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
