# The makers' names as C++ (maker_list.inc), made from identity/makers.tsv at
# configure time, so that the library's table and the file cannot drift: one
# ASCII literal of each line's words, each ended by a NUL and followed by the
# number (from 1) of its name, and one UTF-16 literal of the names, each once,
# so that the table takes no pointers and a name shared by several lines is
# kept once.
set(VARNET_MAKERS_FILE ${PROJECT_SOURCE_DIR}/identity/makers.tsv)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${VARNET_MAKERS_FILE})
file(STRINGS ${VARNET_MAKERS_FILE} varnet_maker_lines ENCODING UTF-8)
set(VARNET_MAKER_WORDS "")
set(varnet_maker_names "")
foreach(line IN LISTS varnet_maker_lines)
  if(line MATCHES "^#" OR line STREQUAL "")
    continue()
  endif()
  # The quote test first: each MATCHES sets CMAKE_MATCH_<n> anew.
  if(line MATCHES "[\"\\\\;]" OR NOT line MATCHES "^([ -~]+)\t([ -~]+)$")
    message(FATAL_ERROR "identity/makers.tsv: not two ASCII columns split by one tab, with no quote, backslash or semicolon: '${line}'")
  endif()
  set(words "${CMAKE_MATCH_1}")
  set(name "${CMAKE_MATCH_2}")
  list(FIND varnet_maker_names "${name}" number)
  if(number EQUAL -1)
    list(LENGTH varnet_maker_names number)
    list(APPEND varnet_maker_names "${name}")
  endif()
  math(EXPR number "${number} + 1" OUTPUT_FORMAT HEXADECIMAL)
  string(REPLACE "0x" "" number "${number}")
  string(APPEND VARNET_MAKER_WORDS "    \"${words}\\0\" \"\\x${number}\"\n")
endforeach()
list(LENGTH varnet_maker_names count)
if(count GREATER 255)
  message(FATAL_ERROR "identity/makers.tsv: more than 255 names; the table numbers them in a byte")
endif()
set(VARNET_MAKER_NAMES "")
foreach(name IN LISTS varnet_maker_names)
  string(APPEND VARNET_MAKER_NAMES "    u\"${name}\\0\"\n")
endforeach()
configure_file(${PROJECT_SOURCE_DIR}/identity/maker_list.inc.in
               ${PROJECT_BINARY_DIR}/generated/identity/maker_list.inc @ONLY)
# For every target here and below that compiles identity/maker_name.cpp.
include_directories(${PROJECT_BINARY_DIR}/generated)
