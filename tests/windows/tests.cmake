# On the Windows build, ctest runs on the Linux host: header checks of the DLL
# with objdump, and a host program under Wine.
add_executable(wine_host ${CMAKE_CURRENT_LIST_DIR}/wine_host.c)
add_dependencies(wine_host varnet)
target_link_options(wine_host PRIVATE -static)

add_test(NAME dll_headers
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/check_dll.sh $<TARGET_FILE:varnet>)
add_test(NAME wine_host COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/wine_test.sh ${CMAKE_BINARY_DIR})
set_tests_properties(dll_headers wine_host PROPERTIES SKIP_RETURN_CODE 77)

# The registry's copy of the table (Windows before Vista), on corpus tables.
add_executable(registry_test ${CMAKE_CURRENT_LIST_DIR}/registry_test.cpp
               ${PROJECT_SOURCE_DIR}/tests/flat_json.cpp)
target_link_libraries(registry_test PRIVATE varnet_core)
target_link_options(registry_test PRIVATE -static)
add_test(NAME wine_registry
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/registry_test.sh $<TARGET_FILE:registry_test>
                 ${PROJECT_SOURCE_DIR}/../shared/corpus)
set_tests_properties(wine_registry PROPERTIES SKIP_RETURN_CODE 77)
