# libvarnet.so exports its functions and nothing else.
set_target_properties(varnet PROPERTIES
  CXX_VISIBILITY_PRESET hidden
  VISIBILITY_INLINES_HIDDEN ON
  VERSION ${PROJECT_VERSION}
  SOVERSION ${PROJECT_VERSION_MAJOR})
# Never unmapped: a host thread may still be inside a query when another
# calls dlclose, and the record is never freed (not at exit either, where
# other threads may still be asking), so a reload finds it again.
target_link_options(varnet PRIVATE -Wl,--as-needed -Wl,--exclude-libs,ALL -Wl,-z,nodelete)
# The exports and nothing else, whatever the linker itself defines.
target_link_options(varnet PRIVATE -Wl,--version-script=${CMAKE_CURRENT_LIST_DIR}/libvarnet.map)
set_property(TARGET varnet APPEND PROPERTY LINK_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/libvarnet.map)
# Its constants in the segment of its code: a process's first query then
# takes one page fault for both (the kernel maps the pages around the one
# that faulted, within one mapping), not one each, and the library maps two
# segments instead of three.
target_link_options(varnet PRIVATE -Wl,-z,noseparate-code)
# clang leaves the sanitizer runtime to the executable, so only plain builds
# can insist that the library resolves every symbol itself.
if(NOT VARNET_SANITIZE)
  target_link_options(varnet PRIVATE -Wl,-z,defs)
endif()
