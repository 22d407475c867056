# varnet-query for ARM64 Windows, linked as the DLL is (cmake/library_win_arm64.cmake)
# with no mingw-w64 C runtime: a start-up of its own, the compiler runtime
# functions the DLL carries, and import libraries made from .def files that
# name only functions the x64 tool imports, so that the link fails on
# anything more. An interface library, so that the test of its printf
# (tests/windows/arm64_tests.cmake) links the same.
add_library(varnet_query_arm64_runtime INTERFACE)
target_sources(varnet_query_arm64_runtime INTERFACE
  ${CMAKE_CURRENT_LIST_DIR}/c_runtime_win_arm64.cpp
  ${PROJECT_SOURCE_DIR}/cmake/windows-arm64/compiler_runtime.S)
# The headers' view of msvcrt, not of UCRT. (libstdc++'s headers turn
# mingw-w64's own printf on whatever is defined: c_runtime_win_arm64.cpp.)
target_compile_definitions(varnet_query_arm64_runtime INTERFACE __MSVCRT_VERSION__=0x700)
set(defs ${CMAKE_CURRENT_LIST_DIR}/windows-arm64)
varnet_arm64_imports(varnet_query_arm64_runtime INTERFACE ${PROJECT_BINARY_DIR}/tool-imports
                     ${defs}/KERNEL32.def ${defs}/msvcrt.def ${defs}/ADVAPI32.def ${defs}/VERSION.def)
target_link_libraries(varnet-query PRIVATE varnet_query_arm64_runtime)
