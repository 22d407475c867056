# The ARM64 DLL: ctest reads its headers, compares its imports with the x64
# DLL's when the windows-x64 preset's build lies beside this one, and runs it
# under Debian's arm64 Wine, itself under qemu-user.
add_test(NAME dll_headers
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/check_arm64_dll.sh $<TARGET_FILE:varnet>
                 ${PROJECT_SOURCE_DIR}/cmake/windows-arm64 ${CMAKE_BINARY_DIR}/../windows-x64/varnet.dll
                 $<TARGET_OBJECTS:varnet> $<TARGET_FILE:varnet_core>)
set_tests_properties(dll_headers PROPERTIES COMMAND_EXPAND_LISTS ON SKIP_RETURN_CODE 77)
set(arch arm64)
include(${CMAKE_CURRENT_LIST_DIR}/msvc_link.cmake)

# The x64 test's host program, linked as the DLL is, with no C runtime: a
# start-up of its own and import libraries made from .def files.
add_executable(wine_host ${CMAKE_CURRENT_LIST_DIR}/wine_host.c ${CMAKE_CURRENT_LIST_DIR}/arm64_start.c)
add_dependencies(wine_host varnet)
varnet_arm64_imports(wine_host PRIVATE ${CMAKE_BINARY_DIR}/host-imports
                     ${CMAKE_CURRENT_LIST_DIR}/arm64_msvcrt.def ${CMAKE_CURRENT_LIST_DIR}/arm64_kernel32.def)
# msvcrt's own printf, and its headers' view of the C runtime, not UCRT's.
target_compile_definitions(wine_host PRIVATE __USE_MINGW_ANSI_STDIO=0 __MSVCRT_VERSION__=0x700)
add_test(NAME dll_under_wine
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/wine_test.sh ${CMAKE_BINARY_DIR} arm64)
set_tests_properties(dll_under_wine PROPERTIES SKIP_RETURN_CODE 77)

# The table interface on the corpus, against varnet-query.exe; its host
# linked as the x64 test's host is.
add_executable(table_host ${CMAKE_CURRENT_LIST_DIR}/../table_host.c ${CMAKE_CURRENT_LIST_DIR}/arm64_start.c)
target_include_directories(table_host PRIVATE ${PROJECT_SOURCE_DIR}/api)
target_link_libraries(table_host PRIVATE varnet)
varnet_arm64_imports(table_host PRIVATE ${CMAKE_BINARY_DIR}/table-host-imports
                     ${CMAKE_CURRENT_LIST_DIR}/arm64_msvcrt.def ${CMAKE_CURRENT_LIST_DIR}/arm64_kernel32.def)
target_compile_definitions(table_host PRIVATE __USE_MINGW_ANSI_STDIO=0 __MSVCRT_VERSION__=0x700)
add_test(NAME table_wine
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/table_wine_test.sh ${CMAKE_BINARY_DIR}
                 ${PROJECT_SOURCE_DIR}/../shared/corpus ${PROJECT_SOURCE_DIR}/../shared/devicetree/corpus)
set_tests_properties(table_wine PROPERTIES SKIP_RETURN_CODE 77)

# varnet-query.exe, linked the same way (tools/runtime/windows_arm64.cmake):
# its imports, against the x64 tool's when that is built, and the x64
# tool's test under the same arm64 Wine.
add_test(NAME tool_headers
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/check_arm64_tool.sh $<TARGET_FILE:varnet-query>
                 ${PROJECT_SOURCE_DIR}/tools/runtime/windows-arm64
                 ${CMAKE_BINARY_DIR}/../windows-x64/varnet-query.exe $<TARGET_OBJECTS:varnet-query>)
add_executable(arm64_printf_test ${CMAKE_CURRENT_LIST_DIR}/arm64_printf_test.cpp)
target_link_libraries(arm64_printf_test PRIVATE varnet_query_arm64_runtime)
target_compile_options(arm64_printf_test PRIVATE -fno-exceptions -fno-rtti)  # as the tool
add_test(NAME tool_wine COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/tool_wine_test.sh ${CMAKE_BINARY_DIR} arm64
                                 ${CMAKE_COMMAND})
set_tests_properties(tool_headers PROPERTIES COMMAND_EXPAND_LISTS ON)
set_tests_properties(tool_headers tool_wine PROPERTIES SKIP_RETURN_CODE 77)
