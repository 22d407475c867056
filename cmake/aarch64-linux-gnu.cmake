# Cross-compiles for 64-bit ARM Linux with Debian's g++-aarch64-linux-gnu;
# the tests run under qemu-user (Debian qemu-user), with the target's C
# library from the cross toolchain's tree alone (run_in_cross_root.sh).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(VARNET_CROSS_ROOT /usr/aarch64-linux-gnu)
find_program(CMAKE_C_COMPILER NAMES aarch64-linux-gnu-gcc)
find_program(CMAKE_CXX_COMPILER NAMES aarch64-linux-gnu-g++)

# Headers and libraries come from the cross tree, never from the host's.
set(CMAKE_FIND_ROOT_PATH ${VARNET_CROSS_ROOT} ${CMAKE_PREFIX_PATH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

find_program(VARNET_QEMU_AARCH64 NAMES qemu-aarch64)
if(VARNET_QEMU_AARCH64)
  set(CMAKE_CROSSCOMPILING_EMULATOR sh ${CMAKE_CURRENT_LIST_DIR}/run_in_cross_root.sh
      ${VARNET_QEMU_AARCH64} ${VARNET_CROSS_ROOT})
endif()
