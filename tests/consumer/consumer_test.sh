#!/usr/bin/env bash
# Varnet as users take it in: installs the build into a temporary prefix,
# makes the archives with CPack, and builds the program of tests/consumer
# against each tree, through find_package (and pkg-config on Linux), then runs
# it on known firmware: a table served in a private mount namespace on Linux,
# firmware values fed to Wine for the DLLs. On Linux also the subproject ways,
# which build the library alone with nothing but CMake and a compiler.
# Usage: consumer_test.sh BUILD_FOLDER VERSION linux C_COMPILER [TOOLCHAIN_FILE]
#        consumer_test.sh BUILD_FOLDER VERSION x86|x64|arm64
# A Linux build for another machine gives its toolchain file, and
# VARNET_RUN_PREFIX the emulator that runs its programs. A cross consumer of
# the DLLs uses the mingw-w64 toolchain file that each tree carries beside its
# CMake package. Nothing here runs the ARM64 DLL: its consumer is configured
# only, and the tree's files checked.
set -u
build=$1 version=$2 platform=$3 compiler=${4:-} toolchain=${5:-}
read -r -a emulator <<<"${VARNET_RUN_PREFIX:-}"
here=$(cd "$(dirname "$0")" && pwd)
source=$(cd "$here/../.." && pwd)
. "$here/../lib/require.sh"

require_command cpack "Debian package cmake"
[ "$platform" = arm64 ] || can_fake_firmware ||
  skip_or_fail "needs root and unshare to serve firmware to the programs"
wine=
if [ "$platform" = linux ]; then
  require_command pkg-config "Debian package pkg-config"
  require_command dpkg-deb "Debian package dpkg"
  require_command readelf "Debian package binutils"
elif [ "$platform" != arm64 ]; then
  require_command wine "Debian packages wine and wine32:i386"
  wine=wine
  [ "$platform" = x64 ] && wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
  require_command "$wine" "Debian package wine64"
fi

work=$(mktemp -d /tmp/varnet-consumer-XXXXXX)
trap '[ -z "$wine" ] || WINEPREFIX="$work/wine" wineserver -k 2>/dev/null; rm -rf "$work"' EXIT
. "$here/../lib/checks.sh"
hex() { printf '%s' "$1" | od -An -tx1 | tr -d ' \n'; }
# Every path given exists under folder $1 (a link counts as itself).
has_files() {
  local tree=$1 path missing=0
  shift
  for path in "$@"; do
    [ -e "$tree/$path" ] || [ -L "$tree/$path" ] || { echo "missing: $path"; missing=1; }
  done
  return $missing
}
# The consumer program, configured and built in $1 with the extra arguments;
# for Windows with the toolchain file in the tree given as $toolchain_tree,
# for Linux on another machine with its toolchain file.
build_consumer() {
  local folder=$1
  shift
  if [ -n "${toolchain_file:-}" ]; then
    set -- -DCMAKE_TOOLCHAIN_FILE="$toolchain_file" "$@"
  elif [ "$platform" != linux ]; then
    set -- -DCMAKE_TOOLCHAIN_FILE="$toolchain_tree/$toolchain" "$@"
  elif [ -n "$toolchain" ]; then
    set -- -DCMAKE_TOOLCHAIN_FILE="$toolchain" "$@"
  else
    set -- -DCMAKE_C_COMPILER="$compiler" "$@"
  fi
  cmake -S "$here" -B "$folder" -DCMAKE_BUILD_TYPE=Release "$@" || return 1
  # With no ARM64 C runtime here a program cannot link: configured only.
  [ "$platform" = arm64 ] || cmake --build "$folder" -j 8
}
# The files the imported target stands for, and the header that find_path
# finds, lie in the tree the package was found in.
resolves_into() {
  local folder=$1 tree=$2 runs links header
  { read -r runs && read -r links && read -r header; } <"$folder/varnet_files.txt"
  echo "runs $runs, links $links, header in $header"
  [[ $runs == "$tree"/* && $links == "$tree"/* && $header == "$tree/include" ]] || return 1
  if [ "$platform" != linux ]; then
    [[ $runs == */bin/varnet.dll && $links == */lib/libvarnet.dll.a ]]
  fi
}

# Linux: the sample table served as /sys/firmware/dmi/tables.
sample=$source/examples/kestrel-k14.rsmb
linux_vendor=$(hex "Kestrel Firmware")
linux_model=$(hex $'Kestrel K14 Caf\xc3\xa9')
serve_table() {
  bash "$source/tests/linux/serve_table.sh" "$sample" "$@"
}
# Windows: values in code page 1252, as Wine reads them from /sys/class/dmi/id.
wine_values=$work/dmi
write_dmi_values "$wine_values" bios_vendor=41636d6520436f7270 product_name=4d6f64e86c6520fc
wine_vendor=$(hex "Acme Corp")
wine_model=$(hex $'Mod\xc3\xa8le \xc3\xbc')
run_consumer() {
  local program=$1
  if [ "$platform" = linux ]; then
    serve_table "${emulator[@]}" "$program" "$linux_vendor" "$linux_model"
  else
    (cd "$(dirname "$program")" &&
      with_dmi_id "$wine_values" "$wine" "./$(basename "$program")" "$wine_vendor" "$wine_model")
  fi
}
# find_package with the tree on CMAKE_PREFIX_PATH, then the program on the
# firmware; with a toolchain file $3 in place of the usual one.
consume_with_cmake() {
  local name=$1 tree=$2 folder=$work/consumer-$1 toolchain_tree=$2 toolchain_file=${3:-}
  check "$name: find_package(Varnet) builds the consumer" \
    build_consumer "$folder" -DCMAKE_PREFIX_PATH="$tree"
  check "$name: Varnet::varnet stands for files in the tree" resolves_into "$folder" "$tree"
  [ "$platform" = arm64 ] ||
    check "$name: the consumer answers (find_package)" run_consumer "$folder/consumer$exe"
}
# The compiler line from varnet.pc alone, as a Makefile would write it. The
# .deb's names /usr: then the unpacked package stands in as the sysroot.
build_with_pkg_config() {
  local pcdir=$1 out=$2 sysroot=$3 flags pcversion
  local pc=(env PKG_CONFIG_LIBDIR="$pcdir")
  [ -z "$sysroot" ] || pc+=(PKG_CONFIG_SYSROOT_DIR="$sysroot" PKG_CONFIG_ALLOW_SYSTEM_CFLAGS=1
    PKG_CONFIG_ALLOW_SYSTEM_LIBS=1)
  flags=$("${pc[@]}" pkg-config --cflags --libs varnet) &&
    pcversion=$("${pc[@]}" pkg-config --modversion varnet) || return 1
  echo "pkg-config: $flags"
  # shellcheck disable=SC2086
  "$compiler" -std=c90 -Wall -Wextra -Wpedantic -Werror -o "$out" "$here/consumer.c" \
    -DVARNET_EXPECTED_VERSION="\"$pcversion\"" $flags
}
consume_with_pkg_config() {
  local name=$1 pcdir=$2 libdir=$3 sysroot=${4:-}
  check "$name: pkg-config builds the consumer" \
    build_with_pkg_config "$pcdir" "$work/pc-$name" "$sysroot"
  check "$name: the consumer answers (pkg-config)" serve_table env LD_LIBRARY_PATH="$libdir" \
    "${emulator[@]}" "$work/pc-$name" "$linux_vendor" "$linux_model"
}
is_stripped() {
  if [ "$platform" = linux ]; then
    ! readelf -S "$@" | grep -E '\.symtab|\.debug_'
  else
    for file in "$@"; do ! "$objdump" -h "$file" | grep -E '\.debug_' || return 1; done
  fi
}
has_soname_links() {
  [ "$(readlink "$1/libvarnet.so")" = "libvarnet.so.${version%%.*}" ] &&
    [ "$(readlink "$1/libvarnet.so.${version%%.*}")" = "libvarnet.so.$version" ]
}
# A toolchain file as many are written, which leaves CMAKE_SYSTEM_PROCESSOR
# empty: the system and the C compiler, for clang its target. Its path.
minimal_toolchain() {
  local file=$work/minimal-$1.cmake
  printf 'set(CMAKE_SYSTEM_NAME %s)\nset(CMAKE_C_COMPILER %s)\n' "$2" "$3" >"$file"
  [ -z "${4:-}" ] || printf 'set(CMAKE_C_COMPILER_TARGET %s)\n%s\n' "$4" \
    'set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)' >>"$file"
  echo "$file"
}
rejects_with_minimal_toolchain() {
  local out
  out=$(cmake -S "$here" -B "$work/minimal-rejects" -DCMAKE_TOOLCHAIN_FILE="$1" \
    -DCMAKE_PREFIX_PATH="$2" 2>&1) && return 1
  printf '%s\n' "$out"
  [[ $out == *"$version ($3)"* ]]
}
# A mingw consumer that can see the Linux package must pass it over.
rejects_linux_package() {
  local out
  out=$(cmake -S "$here" -B "$work/mingw-on-linux" -DCMAKE_TOOLCHAIN_FILE="$1" \
    -DCMAKE_PREFIX_PATH="$installed" 2>&1) && return 1
  printf '%s\n' "$out"
  [[ $out == *"$version (Linux)"* || $out == *"$version (32bit) (Linux)"* ]]
}
rejects_arm64_package() {
  local out
  out=$(cmake -S "$here" -B "$work/x64-on-arm64" \
    -DCMAKE_TOOLCHAIN_FILE="$source/cmake/mingw-w64-x86_64.cmake" -DCMAKE_PREFIX_PATH="$archived" 2>&1) &&
    return 1
  printf '%s\n' "$out"
  [[ $out == *"$version (Windows aarch64)"* ]]
}
rejects_other_machine() {
  local out
  out=$(cmake -S "$here" -B "$work/native-on-$machine" -DCMAKE_PREFIX_PATH="$installed" 2>&1) &&
    return 1
  printf '%s\n' "$out"
  # A 32-bit package is already turned down for its pointer size.
  [[ $out == *"$version (Linux $machine)"* || $out == *"$version (32bit)"* ]]
}
deb_libc_at_most() {  # FLOOR DEB
  local depends wanted
  depends=$(dpkg-deb -f "$2" Depends)
  echo "Depends: $depends"
  wanted=$(printf '%s\n' "$depends" | sed -n 's/.*libc6 (>= \([0-9.]*\)).*/\1/p')
  [ -n "$wanted" ] && [ "$(printf '%s\n' "$wanted" "$1" | sort -V | tail -n 1)" = "$1" ]
}
# Each file of each .deb is one its package should hold: the library alone in
# libvarnet1, what builds against it in libvarnet-dev, the tool in
# varnet-tools; each with its own documents. $1: the multiarch folder.
debs_split() {
  local libdir=$1 package pattern stray status=0
  for package in libvarnet1 libvarnet-dev varnet-tools; do
    case $package in
      libvarnet1) pattern="^usr/$libdir/libvarnet\.so\.[0-9.]+\$" ;;
      libvarnet-dev) pattern="^usr/(include/varnet\.h|$libdir/(libvarnet\.so|cmake/Varnet/[^/]+\.cmake|pkgconfig/varnet\.pc)|share/varnet/(bindings|testing)/[^/]+)\$" ;;
      varnet-tools) pattern="^usr/(bin/varnet-query|share/man/man1/varnet-query\.1\.gz)\$" ;;
    esac
    stray=$(dpkg-deb -c "$(deb_of $package)" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./||' |
      grep -vE "$pattern|^usr/share/doc/$package/")
    [ -z "$stray" ] || { echo "$package holds: $stray"; status=1; }
  done
  return $status
}
# Each .deb's description names the identity fields, which hosts look for.
debs_describe_identity() {
  local package status=0
  for package in libvarnet1 libvarnet-dev varnet-tools; do
    dpkg-deb -f "$(deb_of $package)" Description | tr '\n' ' ' | tr -s ' ' |
      grep -q "maker and model as a person names them.*hardware IDs" ||
      { echo "$package: the identity fields are not described"; status=1; }
  done
  return $status
}
# Installed under /usr, varnet.pc gives the plain flags of a system library.
# The library folders are the system's as pkg-config on the package's own
# machine has them ($2: its multiarch folder).
gives_system_flags() {
  local flags
  flags=$(PKG_CONFIG_LIBDIR=$1 PKG_CONFIG_SYSTEM_LIBRARY_PATH=/usr/$2:/usr/lib \
    pkg-config --cflags --libs varnet) || return 1
  echo "pkg-config: $flags"
  [ "$(echo $flags)" = "-lvarnet" ]
}
built_nothing_else() {
  local found
  found=$(find "$1" -name 'varnet-query*' -o -name 'varnet_*tests*' -o -name 'make-sample-table*')
  echo "found: ${found:-nothing}"
  [ -z "$found" ]
}
unpack() { mkdir -p "$2" && (cd "$2" && cmake -E tar xf "$1"); }
tool_answers() {
  local out
  out=$(cd "$1/bin" && with_dmi_id "$wine_values" "$wine" varnet-query.exe | tr -d '\r')
  printf '%s\n' "$out"
  [[ $out == *'vendor: "Acme Corp"'* ]]
}

export WINEPREFIX=$work/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
if [ "$platform" = x86 ]; then export WINEARCH=win32; else export WINEARCH=win64; fi
[ -z "$wine" ] || "$wine" wineboot -i >/dev/null 2>&1
exe=
[ "$platform" = linux ] || exe=.exe

installed=$work/installed
check "cmake --install" cmake --install "$build" --prefix "$installed"
check "cpack makes the archives" cpack --config "$build/CPackConfig.cmake" -B "$work/packages"

# What a host's developer needs to test on a given table (docs/testing-hosts.md).
kit=(share/varnet/testing/serve-table.sh share/varnet/testing/kestrel-k14.rsmb
  share/varnet/testing/helgrind.supp)
if [ "$platform" = linux ]; then
  lib=lib/libvarnet.so.$version
  contents=("$lib" "lib/libvarnet.so.${version%%.*}" lib/libvarnet.so include/varnet.h
    lib/cmake/Varnet/VarnetConfig.cmake lib/cmake/Varnet/VarnetConfigVersion.cmake
    bin/varnet-query share/man/man1/varnet-query.1.gz share/doc/varnet/LICENSE
    share/doc/varnet/copyright share/doc/varnet/changelog.gz share/doc/varnet/docs/hosts.md
    share/varnet/bindings/varnet.py share/varnet/bindings/Varnet.cs "${kit[@]}")
  # The .debs put the library, the CMake package and varnet.pc in the
  # multiarch folder, where cross builds look too, and the documents of each
  # package in its own folder.
  multiarch=lib/$("$compiler" -print-multiarch)
  debpc=$multiarch/pkgconfig
  deb_contents=("$multiarch/libvarnet.so.$version" "$multiarch/libvarnet.so.${version%%.*}"
    "$multiarch/libvarnet.so" include/varnet.h "$multiarch/cmake/Varnet/VarnetConfig.cmake"
    "$multiarch/cmake/Varnet/VarnetConfigVersion.cmake" "$debpc/varnet.pc" bin/varnet-query
    share/man/man1/varnet-query.1.gz share/varnet/bindings/varnet.py share/varnet/bindings/Varnet.cs
    share/doc/libvarnet-dev/docs/hosts.md share/doc/libvarnet-dev/README.md
    share/doc/varnet-tools/varnet-query.md "${kit[@]}")
  for package in libvarnet1 libvarnet-dev varnet-tools; do
    deb_contents+=(share/doc/$package/copyright share/doc/$package/changelog.gz)
  done
  check "installed: the files" has_files "$installed" "${contents[@]}" lib/pkgconfig/varnet.pc
  check "installed: the library and the tool are stripped" \
    is_stripped "$installed/$lib" "$installed/bin/varnet-query"
  check "installed: soname links" has_soname_links "$installed/lib"

  # The machine the library is built for names the archives.
  # On 64-bit RISC-V glibc starts at 2.27, and the floor with it.
  machine=$(uname -m) deb_arch=$(dpkg --print-architecture) floor=2.17
  case $(readelf -h "$build/libvarnet.so" | sed -n 's/^ *Machine: *//p') in
  AArch64) machine=aarch64 deb_arch=arm64 ;;
  ARM) machine=armv7l deb_arch=armhf ;;
  RISC-V) machine=riscv64 deb_arch=riscv64 floor=2.27 ;;
  esac
  tgz=$work/packages/varnet-$version-linux-$machine.tar.gz
  deb_of() { echo "$work/packages/$1_${version}_$deb_arch.deb"; }
  check "the .tar.gz unpacks" unpack "$tgz" "$work/tgz"
  # All three into one tree, as installing them would.
  for package in libvarnet1 libvarnet-dev varnet-tools; do
    check "the $package .deb unpacks" dpkg-deb -x "$(deb_of $package)" "$work/deb"
  done
  archived=$work/tgz/varnet-$version-linux-$machine
  check "tar.gz: the files" has_files "$archived" "${contents[@]}" lib/pkgconfig/varnet.pc
  check "deb: the files" has_files "$work/deb/usr" "${deb_contents[@]}"
  check "deb: each file in its package" debs_split "$multiarch"
  check "deb: the descriptions name the identity fields" debs_describe_identity
  check "deb: the soname links" has_soname_links "$work/deb/usr/$multiarch"
  for package in libvarnet1 varnet-tools; do
    check "deb: $package depends on the C library, $floor or older" \
      deb_libc_at_most "$floor" "$(deb_of $package)"
  done
  for tree in tgz:"$archived" deb:"$work/deb"; do
    check "${tree%%:*}: every ELF runs on glibc $floor" \
      bash "$source/tests/linux/check_glibc_floor.sh" "${tree#*:}"
  done

  for tree in installed:"$installed" tgz:"$archived" deb:"$work/deb/usr"; do
    consume_with_cmake "${tree%%:*}" "${tree#*:}"
  done
  consume_with_pkg_config installed "$installed/lib/pkgconfig" "$installed/lib"
  consume_with_pkg_config tgz "$archived/lib/pkgconfig" "$archived/lib"
  consume_with_pkg_config deb "$work/deb/usr/$debpc" "$work/deb/usr/$multiarch" "$work/deb"
  check "deb: pkg-config gives -lvarnet alone" gives_system_flags "$work/deb/usr/$debpc" "$multiarch"

  consume_with_cmake minimal-toolchain "$installed" "$(minimal_toolchain linux Linux "$compiler")"
  check "a mingw consumer rejects the Linux package" \
    rejects_linux_package "$source/cmake/mingw-w64-x86_64.cmake"
  if [ -n "$toolchain" ]; then
    check "a consumer for this machine rejects the $machine package" rejects_other_machine
  fi

  # As a subproject: the library alone, and no GoogleTest or Google Benchmark lookup.
  for way in add_subdirectory FetchContent; do
    folder=$work/consumer-$way
    check "$way: builds the library alone" build_consumer "$folder" -DVARNET_USE=$way \
      -DVARNET_SOURCE_DIR="$source" -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
      -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
    check "$way: no tests or tools built" built_nothing_else "$folder"
    check "$way: the consumer answers" run_consumer "$folder/consumer"
  done
else
  processor=$(case $platform in x64) echo x86_64 ;; x86) echo i686 ;; *) echo aarch64 ;; esac)
  toolchain=lib/cmake/Varnet/mingw-w64-$processor.cmake
  contents=(bin/varnet.dll include/varnet.h lib/libvarnet.dll.a lib/varnet.def lib/varnet.lib
    lib/cmake/Varnet/VarnetConfig.cmake lib/cmake/Varnet/VarnetConfigVersion.cmake "$toolchain"
    share/varnet/bindings/varnet.py share/varnet/bindings/Varnet.cs LICENSE README.md docs/hosts.md
    bin/varnet-query.exe share/man/man1/varnet-query.1 "${kit[@]}")
  shipped=("$installed/bin/varnet.dll" "$installed/bin/varnet-query.exe")
  objdump=$processor-w64-mingw32-objdump
  if [ "$platform" = arm64 ]; then
    objdump=llvm-objdump
  else
    contents+=(lib/cmake/Varnet/mingw-w64.cmake)
  fi
  zip=$work/packages/varnet-$version-windows-$platform.zip
  check "the zip unpacks" unpack "$zip" "$work/zip"
  archived=$work/zip/varnet-$version-windows-$platform
  check "installed: what runs is stripped" is_stripped "${shipped[@]}"
  for tree in installed:"$installed" zip:"$archived"; do
    check "${tree%%:*}: the files" has_files "${tree#*:}" "${contents[@]}"
    consume_with_cmake "${tree%%:*}" "${tree#*:}"
  done
  # A toolchain file that names no processor takes the package for its
  # compiler's, and only that.
  if [ "$platform" = arm64 ]; then
    minimal=$(minimal_toolchain arm64 Windows clang aarch64-w64-mingw32)
  else
    minimal=$(minimal_toolchain "$platform" Windows "$processor-w64-mingw32-gcc")
  fi
  consume_with_cmake minimal-toolchain "$archived" "$minimal"
  if [ "$platform" = arm64 ]; then
    check "an x64 consumer rejects the ARM64 package" rejects_arm64_package
    check "an x64 consumer whose toolchain file names no processor rejects the ARM64 package" \
      rejects_with_minimal_toolchain "$(minimal_toolchain x64 Windows x86_64-w64-mingw32-gcc)" \
      "$archived" "Windows aarch64"
  else
    # The tool ships beside the DLL and answers from it (the ARM64 one is
    # run by tests/windows/tool_wine_test.sh).
    check "zip: varnet-query.exe answers" tool_answers "$archived"
  fi
fi
echo "consumers ($platform): $passed passed, $failed failed"
[ "$failed" = 0 ]
