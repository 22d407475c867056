# 64-bit RISC-V Linux: Debian's g++-riscv64-linux-gnu, tests under qemu-riscv64.
set(CMAKE_SYSTEM_PROCESSOR riscv64)
set(VARNET_CROSS_TRIPLET riscv64-linux-gnu)
set(VARNET_DEB_ARCH riscv64)
set(VARNET_QEMU qemu-riscv64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
