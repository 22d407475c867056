# 64-bit ARM Linux: Debian's g++-aarch64-linux-gnu, tests under qemu-aarch64.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(VARNET_CROSS_TRIPLET aarch64-linux-gnu)
set(VARNET_DEB_ARCH arm64)
set(VARNET_QEMU qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
