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
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/check_dll.sh $<TARGET_FILE:varnet> ${arch}
                 $<TARGET_OBJECTS:varnet> $<TARGET_FILE:varnet_core>)
set_tests_properties(dll_headers PROPERTIES COMMAND_EXPAND_LISTS ON)
add_test(NAME wine_host
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/wine_test.sh ${CMAKE_BINARY_DIR} ${arch})
set_tests_properties(dll_headers wine_host PROPERTIES SKIP_RETURN_CODE 77)
include(${CMAKE_CURRENT_LIST_DIR}/msvc_link.cmake)

# The registry's copy of the table (Windows before Vista), on corpus tables.
# Its expected records are read with the build machine's header-only
# nlohmann-json; only that header's own folder goes on the include path, as
# the host's /usr/include would shadow the mingw-w64 headers.
include(${PROJECT_SOURCE_DIR}/cmake/test_packages.cmake)
find_path(VARNET_NLOHMANN_JSON_DIR nlohmann/json.hpp NO_CMAKE_FIND_ROOT_PATH)
if(NOT VARNET_NLOHMANN_JSON_DIR)
  varnet_missing_package("nlohmann-json (nlohmann/json.hpp)" nlohmann-json3-dev)
endif()
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/json-include)
file(CREATE_LINK ${VARNET_NLOHMANN_JSON_DIR}/nlohmann ${CMAKE_BINARY_DIR}/json-include/nlohmann
     SYMBOLIC)
add_executable(registry_test ${CMAKE_CURRENT_LIST_DIR}/registry_test.cpp)
target_include_directories(registry_test PRIVATE ${CMAKE_BINARY_DIR}/json-include)
target_link_libraries(registry_test PRIVATE varnet_core)
target_link_options(registry_test PRIVATE -static)
add_test(NAME wine_registry
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/registry_test.sh $<TARGET_FILE:registry_test>
                 ${PROJECT_SOURCE_DIR}/../shared/corpus)
set_tests_properties(wine_registry PROPERTIES SKIP_RETURN_CODE 77)

# A DLL that asks from its DllMain while another thread makes the first
# query, and a process that exits while threads query.
add_library(loader_lock_probe SHARED ${CMAKE_CURRENT_LIST_DIR}/loader_lock_probe.c)
set_target_properties(loader_lock_probe PROPERTIES PREFIX "")
target_include_directories(loader_lock_probe PRIVATE ${PROJECT_SOURCE_DIR}/api)
target_link_libraries(loader_lock_probe PRIVATE varnet)
target_link_options(loader_lock_probe PRIVATE -static)
# Two markers that print as they are detached, just before varnet.dll and
# just after (detach_marker.c says how the imports fix that order): a death
# between the two is varnet.dll's. The host imports exit_marker_after first.
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  set(exit_entry_prefix _)  # stdcall-decorated
  set(exit_entry_suffix @12)
else()
  set(exit_entry_prefix "")
  set(exit_entry_suffix "")
endif()
foreach(marker exit_marker_before exit_marker_after)
  add_library(${marker} SHARED ${CMAKE_CURRENT_LIST_DIR}/detach_marker.c)
  set_target_properties(${marker} PROPERTIES PREFIX "")
  target_compile_definitions(${marker} PRIVATE MARKER=${marker})
  target_include_directories(${marker} PRIVATE ${PROJECT_SOURCE_DIR}/api)
  # DllMain alone, as in varnet.dll: no C runtime code runs at detach
  # between a marker's line and varnet.dll's DllMain.
  target_link_options(${marker} PRIVATE -static -nostartfiles -Wl,--entry=${exit_entry_prefix}DllMain${exit_entry_suffix})
endforeach()
target_compile_definitions(exit_marker_before PRIVATE MARKER_IMPORTS_VARNET)
target_link_libraries(exit_marker_before PRIVATE varnet)
target_link_libraries(exit_marker_after PRIVATE advapi32)
add_executable(loader_lock_host ${CMAKE_CURRENT_LIST_DIR}/loader_lock_host.c)
target_include_directories(loader_lock_host PRIVATE ${PROJECT_SOURCE_DIR}/api)
target_link_libraries(loader_lock_host PRIVATE exit_marker_after varnet exit_marker_before)
target_link_options(loader_lock_host PRIVATE -static)
add_dependencies(loader_lock_host loader_lock_probe)
# The planted fault: varnet.dll built again with an entry point that breaks
# its stack at exit (exit_fault_entry.cpp), in exit-fault/ with the host and
# the markers, where the host loads it in place of the real one.
set(exit_fault_folder ${CMAKE_BINARY_DIR}/exit-fault)
add_library(varnet_exit_fault SHARED ${VARNET_API_SOURCES} ${PROJECT_SOURCE_DIR}/api/dllmain.cpp
                                     ${PROJECT_SOURCE_DIR}/api/varnet.def
                                     ${CMAKE_CURRENT_LIST_DIR}/exit_fault_entry.cpp)
set_target_properties(varnet_exit_fault PROPERTIES PREFIX "" OUTPUT_NAME varnet
                      RUNTIME_OUTPUT_DIRECTORY ${exit_fault_folder})
target_include_directories(varnet_exit_fault PRIVATE ${PROJECT_BINARY_DIR}/include)
target_link_libraries(varnet_exit_fault PRIVATE varnet_core varnet_library_flags)
target_link_options(varnet_exit_fault PRIVATE -static -static-libgcc -static-libstdc++
                    -Wl,--enable-stdcall-fixup -nostartfiles -Wl,--entry=${exit_entry_prefix}ExitFaultEntry${exit_entry_suffix}
                    -Wl,--disable-auto-import)
add_custom_command(TARGET loader_lock_host POST_BUILD
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${exit_fault_folder}
                   COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:loader_lock_host>
                           $<TARGET_FILE:exit_marker_before> $<TARGET_FILE:exit_marker_after>
                           ${exit_fault_folder}/)
add_dependencies(loader_lock_host varnet_exit_fault)
add_test(NAME wine_loader_lock
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/loader_lock_test.sh $<TARGET_FILE:loader_lock_host>)
set_tests_properties(wine_loader_lock PROPERTIES SKIP_RETURN_CODE 77)
# The table interface on the corpus, against varnet-query.exe.
add_executable(table_host ${CMAKE_CURRENT_LIST_DIR}/../table_host.c)
target_include_directories(table_host PRIVATE ${PROJECT_SOURCE_DIR}/api)
target_link_libraries(table_host PRIVATE varnet)
target_link_options(table_host PRIVATE -static)
add_test(NAME table_wine
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/table_wine_test.sh ${CMAKE_BINARY_DIR}
                 ${PROJECT_SOURCE_DIR}/../shared/corpus ${PROJECT_SOURCE_DIR}/../shared/devicetree/corpus)
set_tests_properties(table_wine PROPERTIES SKIP_RETURN_CODE 77)
add_test(NAME tool_wine COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/tool_wine_test.sh ${CMAKE_BINARY_DIR} ${arch}
                                 ${CMAKE_COMMAND})
set_tests_properties(tool_wine PROPERTIES SKIP_RETURN_CODE 77)

# The Go module's Windows side: its command cross-built with cgo, under Wine.
if(TARGET varnet-query)
  add_test(NAME example_go_wine
           COMMAND bash ${PROJECT_SOURCE_DIR}/tests/examples/go_wine_test.sh ${CMAKE_BINARY_DIR} ${arch}
                   ${PROJECT_SOURCE_DIR}/../shared/corpus)
  set_tests_properties(example_go_wine PROPERTIES SKIP_RETURN_CODE 77)
endif()
