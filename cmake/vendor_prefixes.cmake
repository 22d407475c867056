# The vendor-prefix registry's names as C++ (vendor_prefixes.inc), made from
# identity/vendor-prefixes.tsv at configure time; the lookup needs it sorted.
set(VARNET_VENDOR_PREFIXES_FILE ${PROJECT_SOURCE_DIR}/identity/vendor-prefixes.tsv)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${VARNET_VENDOR_PREFIXES_FILE})
file(STRINGS ${VARNET_VENDOR_PREFIXES_FILE} varnet_prefix_lines ENCODING UTF-8)
# One string of "prefix\0name\0" pairs, and where each pair starts: no
# pointer per entry, so the table costs its text and two bytes a line.
set(VARNET_VENDOR_PREFIX_TEXT "")
set(VARNET_VENDOR_PREFIX_STARTS "")
set(varnet_last_prefix "")
set(varnet_prefix_at 0)
foreach(line IN LISTS varnet_prefix_lines)
  # The quote test first: each MATCHES sets CMAKE_MATCH_<n> anew.
  if(line MATCHES "[\"\\\\]" OR NOT line MATCHES "^([A-Za-z0-9-]+)\t([^\t]+)$")
    message(FATAL_ERROR "identity/vendor-prefixes.tsv: not a prefix and a name split by one tab: '${line}'")
  endif()
  if(NOT varnet_last_prefix STRLESS CMAKE_MATCH_1)
    message(FATAL_ERROR "identity/vendor-prefixes.tsv: '${CMAKE_MATCH_1}' out of order")
  endif()
  set(varnet_last_prefix ${CMAKE_MATCH_1})
  # Each NUL ends its literal, so that no digit after it reads as octal.
  string(APPEND VARNET_VENDOR_PREFIX_TEXT "    \"${CMAKE_MATCH_1}\\0\" \"${CMAKE_MATCH_2}\\0\"\n")
  string(APPEND VARNET_VENDOR_PREFIX_STARTS "${varnet_prefix_at}, ")
  string(LENGTH "${CMAKE_MATCH_1}${CMAKE_MATCH_2}" varnet_pair_length)
  math(EXPR varnet_prefix_at "${varnet_prefix_at} + ${varnet_pair_length} + 2")
endforeach()
if(varnet_prefix_at GREATER 65535)
  message(FATAL_ERROR "identity/vendor-prefixes.tsv: over 64 KiB of text, past the starts' reach")
endif()
configure_file(${PROJECT_SOURCE_DIR}/identity/vendor_prefixes.inc.in
               ${PROJECT_BINARY_DIR}/generated/identity/vendor_prefixes.inc @ONLY)
include_directories(${PROJECT_BINARY_DIR}/generated)
