# cmake/product_lines.cmake on one-line files: a line it cannot read stops it,
# and a good one becomes the library's data.
# Usage: cmake -DSOURCE=<project> -DWORK=<folder> -P product_lines_test.cmake
set(cases
    "Dell\tPowerEdge\tserver|ok"
    "Dell\tPowerEdge\tmainframe|fail"    # no such kind
    "Dell PowerEdge server|fail"         # spaces, not tabs
    "Dell\t\tserver|fail"                # no words
    "Dell\tPower\"Edge\tserver|fail"     # a quote
    "Dell\tPowerEdge\tserver\tx|fail")   # a fourth column
set(failures 0)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 line)
  list(GET case 1 want)
  string(REPLACE "\\t" "\t" line "${line}")
  file(REMOVE_RECURSE ${WORK})
  file(WRITE ${WORK}/identity/product_lines.tsv "# a header\n${line}\n")
  file(COPY ${SOURCE}/identity/product_lines.inc.in DESTINATION ${WORK}/identity)
  execute_process(COMMAND ${CMAKE_COMMAND} -DPROJECT_SOURCE_DIR=${WORK}
                          -DPROJECT_BINARY_DIR=${WORK}/build -P ${SOURCE}/cmake/product_lines.cmake
                  RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
  set(got fail)
  if(result EQUAL 0)
    file(READ ${WORK}/build/generated/identity/product_lines.inc made)
    if(made MATCHES "\"Dell\\\\0\"\n      \"PowerEdge\\\\0\" \"\\\\x4\"")
      set(got ok)
    endif()
  endif()
  if(NOT got STREQUAL want)
    message(SEND_ERROR "'${line}': ${got}, not ${want}")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()
if(failures EQUAL 0)
  message(STATUS "product_lines.cmake: every case as it should be")
endif()
