# What the Linux cross builds share; each machine's toolchain file
# (aarch64-linux-gnu.cmake, arm-linux-gnueabihf.cmake,
# riscv64-linux-gnu.cmake) names its processor, Debian's triplet and
# architecture, and its qemu-user emulator, then includes this. Debian's
# g++-<triplet> compiles; the tests run under qemu-user (Debian qemu-user),
# with the target's C library from the cross toolchain's tree alone
# (run_in_cross_root.sh).
set(CMAKE_SYSTEM_NAME Linux)
set(VARNET_CROSS_ROOT /usr/${VARNET_CROSS_TRIPLET})
find_program(CMAKE_C_COMPILER NAMES ${VARNET_CROSS_TRIPLET}-gcc)
find_program(CMAKE_CXX_COMPILER NAMES ${VARNET_CROSS_TRIPLET}-g++)

# Headers and libraries come from the cross tree, never from the host's.
set(CMAKE_FIND_ROOT_PATH ${VARNET_CROSS_ROOT} ${CMAKE_PREFIX_PATH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

find_program(VARNET_QEMU_${VARNET_DEB_ARCH} NAMES ${VARNET_QEMU})
if(VARNET_QEMU_${VARNET_DEB_ARCH})
  set(CMAKE_CROSSCOMPILING_EMULATOR sh ${CMAKE_CURRENT_LIST_DIR}/run_in_cross_root.sh
      ${VARNET_QEMU_${VARNET_DEB_ARCH}} ${VARNET_CROSS_ROOT})
endif()
