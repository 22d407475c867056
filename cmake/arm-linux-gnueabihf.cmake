# 32-bit ARM Linux, hard float (ARMv7, as uname -m names it): Debian's
# g++-arm-linux-gnueabihf, tests under qemu-arm.
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(VARNET_CROSS_TRIPLET arm-linux-gnueabihf)
set(VARNET_DEB_ARCH armhf)
set(VARNET_QEMU qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
