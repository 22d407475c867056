# Sourced by the Wine tests: picks the loader for a Windows program from its
# PE header (wine for i386, wine64 with a 64-bit prefix for x86-64 and ARM64) and makes
# a temporary prefix, removed at exit. Sets $wine and $WINEPREFIX.

# The machine field of the PE header, as 4 hex digits.
pe_machine() {
  local at
  at=$(od -An -tu4 -j60 -N4 "$1" | tr -d ' ')
  [ -n "$at" ] && od -An -tx2 -j$((at + 4)) -N2 "$1" | tr -d ' '
}

# Usage: start_wine_prefix PROGRAM
# An ARM64 program runs under Debian's arm64 Wine in qemu-user
# (scripts/install-wine-arm64.sh): $wine is then a command of several words.
start_wine_prefix() {
  wineserver=wineserver
  case $(pe_machine "$1") in
    014c) wine=wine ;;
    # Debian keeps wine64 out of PATH.
    8664) wine=$(command -v wine64 || echo /usr/lib/wine/wine64) && export WINEARCH=win64 ;;
    aa64)
      local bin=/opt/varnet-wine-arm64/usr/lib/wine
      require_command qemu-aarch64 "Debian package qemu-user"
      [ -x "$bin/wine64-preloader" ] || skip_or_fail "needs the arm64 Wine in $bin (scripts/install-wine-arm64.sh)"
      wine="qemu-aarch64 -L / $bin/wine64" wineserver=$bin/wineserver && export WINEARCH=win64
      ;;
    *) echo "FAILED: $1 is no i386, x86-64 or ARM64 Windows program" && exit 1 ;;
  esac
  require_command "${wine%% *}" "Debian packages wine, wine32:i386 and wine64"
  # No Mono or Gecko: nothing here needs them, and their installers want a display.
  export WINEPREFIX=$(mktemp -d /tmp/varnet-wine-XXXXXX) WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  trap '"$wineserver" -k 2>/dev/null; rm -rf "$WINEPREFIX"' EXIT
  $wine wineboot -i >/dev/null 2>&1
}
