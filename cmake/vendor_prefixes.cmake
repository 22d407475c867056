# The vendor-prefix registry's names as C++ (vendor_prefixes.inc), made from
# identity/vendor-prefixes.tsv at configure time; the lookup needs it sorted.
set(VARNET_VENDOR_PREFIXES_FILE ${PROJECT_SOURCE_DIR}/identity/vendor-prefixes.tsv)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${VARNET_VENDOR_PREFIXES_FILE})
file(STRINGS ${VARNET_VENDOR_PREFIXES_FILE} varnet_prefix_lines ENCODING UTF-8)
set(VARNET_VENDOR_PREFIX_LINES "")
set(varnet_last_prefix "")
foreach(line IN LISTS varnet_prefix_lines)
  # The quote test first: each MATCHES sets CMAKE_MATCH_<n> anew.
  if(line MATCHES "[\"\\\\]" OR NOT line MATCHES "^([a-z0-9-]+)\t([^\t]+)$")
    message(FATAL_ERROR "identity/vendor-prefixes.tsv: not a prefix and a name split by one tab: '${line}'")
  endif()
  if(NOT varnet_last_prefix STRLESS CMAKE_MATCH_1)
    message(FATAL_ERROR "identity/vendor-prefixes.tsv: '${CMAKE_MATCH_1}' out of order")
  endif()
  set(varnet_last_prefix ${CMAKE_MATCH_1})
  string(APPEND VARNET_VENDOR_PREFIX_LINES "    {\"${CMAKE_MATCH_1}\", u\"${CMAKE_MATCH_2}\"},\n")
endforeach()
configure_file(${PROJECT_SOURCE_DIR}/identity/vendor_prefixes.inc.in
               ${PROJECT_BINARY_DIR}/generated/identity/vendor_prefixes.inc @ONLY)
include_directories(${PROJECT_BINARY_DIR}/generated)
