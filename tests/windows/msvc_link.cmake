# varnet.lib linked by lld-link into a program built for the MSVC ABI.
add_test(NAME msvc_import_library
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/msvc_link_test.sh ${PROJECT_BINARY_DIR}/varnet.lib
                 ${PROJECT_SOURCE_DIR}/api ${arch})
set_tests_properties(msvc_import_library PROPERTIES SKIP_RETURN_CODE 77)
