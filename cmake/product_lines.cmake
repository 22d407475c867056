# The product lines as C++ (product_lines.inc), made from identity/product_lines.tsv at
# configure time, so that the library's table and the file cannot drift: one literal of each
# line's maker, words and kind, each ended by a NUL, so that the table takes no pointers.
set(VARNET_PRODUCT_LINES_FILE ${PROJECT_SOURCE_DIR}/identity/product_lines.tsv)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${VARNET_PRODUCT_LINES_FILE})
file(STRINGS ${VARNET_PRODUCT_LINES_FILE} varnet_product_lines ENCODING UTF-8)
set(VARNET_PRODUCT_LINES "")
set(varnet_kinds desktop laptop convertible server tablet handset watch embedded)
foreach(line IN LISTS varnet_product_lines)
  if(line MATCHES "^#" OR line STREQUAL "")
    continue()
  endif()
  # The quote test first: each MATCHES sets CMAKE_MATCH_<n> anew.
  if(line MATCHES "[\"\\\\]" OR NOT line MATCHES "^([ -~]+)\t([ -~]+)\t([a-z]+)$"
     OR NOT CMAKE_MATCH_3 IN_LIST varnet_kinds)
    message(FATAL_ERROR "identity/product_lines.tsv: not an ASCII maker, words and kind "
                        "(${varnet_kinds}) split by single tabs: '${line}'")
  endif()
  string(APPEND VARNET_PRODUCT_LINES
         "    \"${CMAKE_MATCH_1}\\0\" \"${CMAKE_MATCH_2}\\0\" \"${CMAKE_MATCH_3}\\0\"\n")
endforeach()
configure_file(${PROJECT_SOURCE_DIR}/identity/product_lines.inc.in
               ${PROJECT_BINARY_DIR}/generated/identity/product_lines.inc @ONLY)
