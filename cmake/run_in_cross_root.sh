#!/bin/sh
# The emulator of the Linux cross builds (CMAKE_CROSSCOMPILING_EMULATOR):
# runs PROGRAM under qemu-user with the cross toolchain's tree as its root,
# and that tree's libraries first on the guest's search path. Without them
# there, the guest's loader reads the host's /etc/ld.so.cache and multiarch
# folders, and beside the tree's own loader it maps the C library of the
# host's libc6:<arch>, another build, with which threaded programs hang.
# The caller's LD_LIBRARY_PATH follows the tree's.
# Usage: run_in_cross_root.sh QEMU ROOT PROGRAM [ARG...]
qemu=$1 root=$2
shift 2
exec "$qemu" -L "$root" -E "LD_LIBRARY_PATH=$root/lib${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}" "$@"
