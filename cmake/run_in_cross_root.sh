#!/bin/sh
# The emulator of the Linux cross builds (CMAKE_CROSSCOMPILING_EMULATOR):
# runs PROGRAM under qemu-user with the cross toolchain's tree as its root,
# and that tree's libraries first on the guest's search path. Without them
# there, the guest's loader reads the host's /etc/ld.so.cache and multiarch
# folders, and beside the tree's own loader it maps the C library of the
# host's libc6:<arch>, another build, with which threaded programs hang.
# The caller's LD_LIBRARY_PATH follows the tree's.
# A library found nowhere on that path (libvarnet.so.1, which the tool opens
# through the system's search before the copy beside it) is still sought in
# the guest loader's own system folders, /lib/<triple> and /usr/lib/<triple>,
# and qemu's -L gives the host's file there when the tree has none: the
# host's libvarnet1:<arch>, say. So, where it can (as root), this runs the
# program in a private mount namespace with the tree's own lib folder over
# those two: the guest sees its tree's libraries there, and nothing of the
# host's.
# Usage: run_in_cross_root.sh QEMU ROOT PROGRAM [ARG...]
qemu=$1 root=$2
shift 2
set -- "$qemu" -L "$root" -E "LD_LIBRARY_PATH=$root/lib${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}" "$@"
if [ "$(id -u)" = 0 ] && unshare -m true 2>/dev/null; then
  exec unshare -m sh -c '
    lib=$1/lib triple=${1##*/} covered=
    shift
    for folder in /lib/$triple /usr/lib/$triple; do
      [ -d "$folder" ] || continue
      folder=$(realpath "$folder")
      case " $covered " in *" $folder "*) continue ;; esac
      mount --bind "$lib" "$folder" && covered="$covered $folder" || exit 125
    done
    exec "$@"' sh "$root" "$@"
fi
exec "$@"
