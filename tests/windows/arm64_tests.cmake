# On the ARM64 build nothing runs the DLL (Wine here runs x86 and x64 Windows
# programs only): ctest reads its headers, and compares its imports with the
# x64 DLL's when the windows-x64 preset's build lies beside this one.
add_test(NAME dll_headers
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/check_arm64_dll.sh $<TARGET_FILE:varnet>
                 ${PROJECT_SOURCE_DIR}/cmake/windows-arm64 ${CMAKE_BINARY_DIR}/../windows-x64/varnet.dll
                 $<TARGET_OBJECTS:varnet> $<TARGET_FILE:varnet_core>)
set_tests_properties(dll_headers PROPERTIES COMMAND_EXPAND_LISTS ON SKIP_RETURN_CODE 77)
set(arch arm64)
include(${CMAKE_CURRENT_LIST_DIR}/msvc_link.cmake)
