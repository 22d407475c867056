# varnet_gzip_file(TARGET FILE OUTPUT.gz): a target of the default build that
# compresses FILE as Debian wants its documentation, gzip -9n (no name or time
# in the header, so the same input gives the same bytes).
function(varnet_gzip_file target file output)
  get_filename_component(folder ${output} DIRECTORY)
  get_filename_component(name ${output} NAME_WLE)
  add_custom_command(OUTPUT ${output}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
                     COMMAND ${CMAKE_COMMAND} -E copy ${file} ${folder}/${name}
                     COMMAND gzip -9nf ${folder}/${name}
                     DEPENDS ${file} VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${output})
endfunction()
