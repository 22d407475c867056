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
set(imports "")
foreach(dll KERNEL32 msvcrt ADVAPI32 VERSION)
  set(def ${CMAKE_CURRENT_LIST_DIR}/windows-arm64/${dll}.def)
  set(library ${PROJECT_BINARY_DIR}/tool-imports/lib${dll}.a)
  add_custom_command(OUTPUT ${library}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/tool-imports
                     COMMAND ${VARNET_DLLTOOL} -m arm64 -d ${def} -l ${library}
                     DEPENDS ${def} VERBATIM)
  list(APPEND imports ${library})
endforeach()
add_custom_target(varnet_query_arm64_imports DEPENDS ${imports})
add_dependencies(varnet_query_arm64_runtime varnet_query_arm64_imports)
target_link_libraries(varnet_query_arm64_runtime INTERFACE ${imports})
target_link_libraries(varnet-query PRIVATE varnet_query_arm64_runtime)
