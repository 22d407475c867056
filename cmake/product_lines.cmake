# The product lines as C++ (product_lines.inc), made from identity/product_lines.tsv at
# configure time, so that the library's table and the file cannot drift: one literal of each
# run of lines of one maker, so that the table takes no pointers.
set(VARNET_PRODUCT_LINES_FILE ${PROJECT_SOURCE_DIR}/identity/product_lines.tsv)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${VARNET_PRODUCT_LINES_FILE})
file(STRINGS ${VARNET_PRODUCT_LINES_FILE} varnet_product_lines ENCODING UTF-8)
set(VARNET_PRODUCT_LINES "")
set(varnet_kinds desktop laptop convertible server tablet handset watch embedded)
set(varnet_maker "")
foreach(line IN LISTS varnet_product_lines)
  if(line MATCHES "^#" OR line STREQUAL "")
    continue()
  endif()
  # The quote test first: each MATCHES sets CMAKE_MATCH_<n> anew.
  if(line MATCHES "[\"\\\\]" OR NOT line MATCHES "^([ -~]+)\t([ -~]+)\t([a-z]+)$")
    set(CMAKE_MATCH_3 "")
  endif()
  list(FIND varnet_kinds "${CMAKE_MATCH_3}" varnet_kind)
  if(varnet_kind EQUAL -1)
    message(FATAL_ERROR "identity/product_lines.tsv: not an ASCII maker, words and kind "
                        "(${varnet_kinds}) split by single tabs: '${line}'")
  endif()
  # A maker once for its run of lines, each line's words and its kind's
  # number (1 for desktop), and a NUL after the run.
  if(NOT CMAKE_MATCH_1 STREQUAL varnet_maker)
    if(NOT varnet_maker STREQUAL "")
      string(APPEND VARNET_PRODUCT_LINES "    \"\\0\"\n")
    endif()
    set(varnet_maker "${CMAKE_MATCH_1}")
    string(APPEND VARNET_PRODUCT_LINES "    \"${CMAKE_MATCH_1}\\0\"\n")
  endif()
  math(EXPR varnet_kind "${varnet_kind} + 1")
  string(APPEND VARNET_PRODUCT_LINES "      \"${CMAKE_MATCH_2}\\0\" \"\\x${varnet_kind}\"\n")
endforeach()
if(NOT varnet_maker STREQUAL "")
  string(APPEND VARNET_PRODUCT_LINES "    \"\\0\"\n")
endif()
configure_file(${PROJECT_SOURCE_DIR}/identity/product_lines.inc.in
               ${PROJECT_BINARY_DIR}/generated/identity/product_lines.inc @ONLY)
