# The ARM64 DLL, linked by lld with no mingw-w64 runtime (Debian has none for
# ARM64): import libraries that llvm-dlltool makes from .def files naming
# just what the x64 DLL imports, so that the link fails on anything more, and
# the few compiler runtime functions that the other DLLs take from libgcc.
enable_language(ASM)
target_sources(varnet PRIVATE ${CMAKE_CURRENT_LIST_DIR}/windows-arm64/compiler_runtime.S)
find_program(VARNET_DLLTOOL NAMES llvm-dlltool llvm-dlltool-14 REQUIRED)
set(imports "")
foreach(dll KERNEL32 msvcrt ADVAPI32)
  set(def ${CMAKE_CURRENT_LIST_DIR}/windows-arm64/${dll}.def)
  set(library ${PROJECT_BINARY_DIR}/imports/lib${dll}.a)
  add_custom_command(OUTPUT ${library}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/imports
                     COMMAND ${VARNET_DLLTOOL} -m arm64 -d ${def} -l ${library}
                     DEPENDS ${def} VERBATIM)
  list(APPEND imports ${library})
endforeach()
add_custom_target(varnet_arm64_imports DEPENDS ${imports})
add_dependencies(varnet varnet_arm64_imports)
target_link_libraries(varnet PRIVATE ${imports})
# Windows on ARM64 unwinds every frame by its .pdata entry (a debugger, a
# profiler, a crash dump walking a host's stack through the DLL), so the
# unwind tables stay, as the ARM64 ABI wants.
target_compile_options(varnet_library_flags INTERFACE -fasynchronous-unwind-tables)
# gcc -Os calls memcmp for the few short comparisons that clang would inline:
# called here too, the ARM64 DLL imports just what the x64 one does.
target_compile_options(varnet_library_flags INTERFACE -fno-builtin-memcmp)
