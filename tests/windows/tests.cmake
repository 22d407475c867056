# On the Windows build, ctest runs on the Linux host: header checks of the DLL
# with objdump, and a host program under Wine.
add_executable(wine_host ${CMAKE_CURRENT_LIST_DIR}/wine_host.c)
add_dependencies(wine_host varnet)
target_link_options(wine_host PRIVATE -static)

if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(arch x64)
else()
  set(arch x86)
endif()
add_test(NAME dll_headers
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/check_dll.sh $<TARGET_FILE:varnet> ${arch})
add_test(NAME wine_host
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/wine_test.sh ${CMAKE_BINARY_DIR} ${arch})
set_tests_properties(dll_headers wine_host PROPERTIES SKIP_RETURN_CODE 77)
add_test(NAME tool_wine COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/tool_wine_test.sh ${CMAKE_BINARY_DIR} ${arch})
set_tests_properties(tool_wine PROPERTIES SKIP_RETURN_CODE 77)
