# libvarnet.so exports the two functions and nothing else.
set_target_properties(varnet PROPERTIES
  CXX_VISIBILITY_PRESET hidden
  VISIBILITY_INLINES_HIDDEN ON
  VERSION ${PROJECT_VERSION}
  SOVERSION ${PROJECT_VERSION_MAJOR})
target_link_options(varnet PRIVATE -Wl,--as-needed -Wl,--exclude-libs,ALL)
# clang leaves the sanitizer runtime to the executable, so only plain builds
# can insist that the library resolves every symbol itself.
if(NOT VARNET_SANITIZE)
  target_link_options(varnet PRIVATE -Wl,-z,defs)
endif()
