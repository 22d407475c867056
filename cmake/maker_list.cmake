# The makers' names as C++ (maker_list.inc), made from identity/makers.tsv at
# configure time, so that the library's table and the file cannot drift.
set(VARNET_MAKERS_FILE ${PROJECT_SOURCE_DIR}/identity/makers.tsv)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${VARNET_MAKERS_FILE})
file(STRINGS ${VARNET_MAKERS_FILE} varnet_maker_lines ENCODING UTF-8)
set(VARNET_MAKER_LINES "")
foreach(line IN LISTS varnet_maker_lines)
  if(line MATCHES "^#" OR line STREQUAL "")
    continue()
  endif()
  # The quote test first: each MATCHES sets CMAKE_MATCH_<n> anew.
  if(line MATCHES "[\"\\\\]" OR NOT line MATCHES "^([ -~]+)\t([ -~]+)$")
    message(FATAL_ERROR "identity/makers.tsv: not two ASCII columns split by one tab: '${line}'")
  endif()
  string(APPEND VARNET_MAKER_LINES "    {\"${CMAKE_MATCH_1}\", u\"${CMAKE_MATCH_2}\"},\n")
endforeach()
configure_file(${PROJECT_SOURCE_DIR}/identity/maker_list.inc.in
               ${PROJECT_BINARY_DIR}/generated/identity/maker_list.inc @ONLY)
# For every target here and below that compiles identity/maker_name.cpp.
include_directories(${PROJECT_BINARY_DIR}/generated)
