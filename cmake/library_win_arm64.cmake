# The ARM64 DLL, linked by lld with no mingw-w64 runtime (Debian has none for
# ARM64): import libraries that llvm-dlltool makes from .def files naming
# just what the x64 DLL imports, so that the link fails on anything more, and
# the few compiler runtime functions that the other DLLs take from libgcc.
enable_language(ASM)
target_sources(varnet PRIVATE ${CMAKE_CURRENT_LIST_DIR}/windows-arm64/compiler_runtime.S)
find_program(VARNET_DLLTOOL NAMES llvm-dlltool llvm-dlltool-14 REQUIRED)
# Links TARGET (with USAGE: PRIVATE, or INTERFACE) against the import
# libraries that llvm-dlltool makes into FOLDER from the .def files given
# after it. The DLL, the tool and the test host each name their own.
function(varnet_arm64_imports target usage folder)
  set(libraries "")
  foreach(def IN LISTS ARGN)
    get_filename_component(name ${def} NAME_WE)
    set(library ${folder}/lib${name}.a)
    add_custom_command(OUTPUT ${library}
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
                       COMMAND ${VARNET_DLLTOOL} -m arm64 -d ${def} -l ${library}
                       DEPENDS ${def} VERBATIM)
    list(APPEND libraries ${library})
  endforeach()
  add_custom_target(${target}_imports DEPENDS ${libraries})
  add_dependencies(${target} ${target}_imports)
  target_link_libraries(${target} ${usage} ${libraries})
endfunction()
set(defs ${CMAKE_CURRENT_LIST_DIR}/windows-arm64)
varnet_arm64_imports(varnet PRIVATE ${PROJECT_BINARY_DIR}/imports ${defs}/KERNEL32.def
                     ${defs}/msvcrt.def ${defs}/ADVAPI32.def)
# Windows on ARM64 unwinds every frame by its .pdata entry (a debugger, a
# profiler, a crash dump walking a host's stack through the DLL), so the
# unwind tables stay, as the ARM64 ABI wants.
target_compile_options(varnet_library_flags INTERFACE -fasynchronous-unwind-tables)
# gcc -Os calls memcmp for the few short comparisons that clang would inline:
# called here too, the ARM64 DLL imports just what the x64 one does.
target_compile_options(varnet_library_flags INTERFACE -fno-builtin-memcmp)
