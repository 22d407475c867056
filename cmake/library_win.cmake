# varnet.dll: three undecorated exports with fixed ordinals, a version
# resource, and imports from KERNEL32.dll and msvcrt.dll only.
enable_language(RC)
configure_file(${PROJECT_SOURCE_DIR}/api/varnet.rc.in ${PROJECT_BINARY_DIR}/varnet.rc @ONLY)
target_sources(varnet PRIVATE
  ${PROJECT_SOURCE_DIR}/api/dllmain.cpp
  ${PROJECT_SOURCE_DIR}/api/varnet.def
  ${PROJECT_BINARY_DIR}/varnet.rc)
set_target_properties(varnet PROPERTIES PREFIX "" OUTPUT_NAME varnet)
target_link_options(varnet PRIVATE -static -static-libgcc -static-libstdc++ -s
                    -Wl,--enable-stdcall-fixup)
