# Varnet's CMake package: the imported target Varnet::varnet, which carries
# the header's folder. For the DLLs it links the import library
# (IMPORTED_IMPLIB) and runs the DLL (IMPORTED_LOCATION).
include("${CMAKE_CURRENT_LIST_DIR}/VarnetTargets.cmake")
