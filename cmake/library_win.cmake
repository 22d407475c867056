# varnet.dll: two undecorated exports with fixed ordinals, a version
# resource, and imports from KERNEL32.dll and msvcrt.dll only.
enable_language(RC)
target_sources(varnet PRIVATE
  ${PROJECT_SOURCE_DIR}/api/dllmain.cpp
  ${PROJECT_SOURCE_DIR}/api/varnet.def
  ${PROJECT_SOURCE_DIR}/api/varnet.rc)
set_source_files_properties(${PROJECT_SOURCE_DIR}/api/varnet.rc PROPERTIES COMPILE_DEFINITIONS
  "VARNET_VERSION_MAJOR=${PROJECT_VERSION_MAJOR};VARNET_VERSION_MINOR=${PROJECT_VERSION_MINOR};VARNET_VERSION_PATCH=${PROJECT_VERSION_PATCH};VARNET_VERSION_STRING=\"${PROJECT_VERSION}\"")
set_target_properties(varnet PROPERTIES PREFIX "" OUTPUT_NAME varnet)
target_link_options(varnet PRIVATE -static -static-libgcc -static-libstdc++ -s
                    -Wl,--enable-stdcall-fixup)
install(FILES ${PROJECT_SOURCE_DIR}/api/varnet.def DESTINATION ${CMAKE_INSTALL_LIBDIR})
