#!/usr/bin/env bash
# Varnet where a Windows host can hang or crash: a DLL asking from its DllMain
# while another thread makes the first query (a deadlock fails by timeout),
# and ExitProcess while threads query: in their first query, in their first
# identity query, and with the record settled. The host, its probe DLL and
# varnet.dll lie side by side. Usage: loader_lock_test.sh HOST_EXE
#
# Each run is judged by where it failed, not only by its status. The host's
# handler prints every fault in Windows code with the module that holds it;
# Wine itself sets a fault in a DllMain at exit aside, status 0. A fault that
# Wine cannot dispatch (a broken stack) prints nothing and ends the process
# by SIGSEGV; so two marker DLLs print as they are detached, one just before
# varnet.dll and one just after (detach_marker.c; a run under +relay checks
# that order every time): a death after the first line and before the
# second is varnet.dll's. Wine 8.0 also dies now and then at ExitProcess
# while it stops the other threads, in its own Unix code: by SIGSEGV before
# any detach, or by the SIGKILL its server sends a process still there half
# a second after its exit, seen after the detaches. A control host without Varnet dies the same ways.
# Such a death after the host's last line, outside the markers and with no
# fault in any Windows module, is Wine's: counted, not failed. Every run has
# Wine's heap checks on (warn+heap), which report a block freed twice: any
# such line fails the run. A block written after its free shows only when
# the heap is next checked: each marker validates every heap before it
# prints, and a heap sound at the first and damaged at the second fails the
# run. (The exit stops the threads where they are, in an allocation too, so
# a heap may be damaged before varnet.dll's detach: that run's heaps go
# unjudged.) The planted faults
# (a probe DLL's fault that Wine dispatches, and a build of varnet.dll that
# breaks its stack at exit, exit_fault_entry.cpp) must each be caught.
set -u
host=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../lib/require.sh"
. "$here/pe_wine.sh"

require_command timeout "Debian package coreutils"
can_fake_firmware || skip_or_fail "needs root and unshare to feed firmware values to Wine"
start_wine_prefix "$host"
values="$WINEPREFIX/dmi-id"
write_dmi_values "$values" "bios_vendor=41636d6520436f7270" "product_name=526f616472756e6e65722039"

before="detached: exit_marker_before" after="detached: exit_marker_after"
# Prints the run's output and its verdict: passed, wine (Wine's own death
# at exit) or failed. Usage: verdict MODE [FOLDER of the host]
verdict() {
  local mode=$1 folder=${2:-$(dirname "$host")} output status
  output=$(cd "$folder" && WINEDEBUG=-all,warn+heap with_dmi_id "$values" timeout -v -k 5 60 \
    "$wine" "./$(basename "$host")" "$mode" "Acme Corp" "Roadrunner 9" 2>&1)
  status=$?
  output=$(printf '%s\n' "$output" | tr -d '\r')
  printf '%s\n' "$output" >&2
  if grep -q '^FAULT' <<<"$output"; then
    echo failed
  elif grep -q 'warn:heap' <<<"$output"; then
    echo "$mode: Wine's heap check warned" >&2 && echo failed
  elif grep -qx 'heap damaged: exit_marker_after' <<<"$output" &&
    ! grep -qx 'heap damaged: exit_marker_before' <<<"$output"; then
    echo "$mode: a heap sound before varnet.dll's detach was damaged after it" >&2 && echo failed
  elif grep -q 'sending signal' <<<"$output"; then
    echo "$mode hung for 60 s" >&2 && echo failed
  elif grep -qx "$before" <<<"$output" && ! grep -qx "$after" <<<"$output"; then
    echo "$mode died (status $status) in varnet.dll's detach, between the markers" >&2 && echo failed
  elif [ "$status" = 0 ] && grep -qx "$after" <<<"$output"; then
    echo passed
  elif [ "$status" = 0 ]; then
    echo "$mode: exit status 0 but varnet.dll's detach was never bracketed" >&2 && echo failed
  elif [ "$status" = 139 ] || [ "$status" = 137 ] && grep -q ': exiting' <<<"$output"; then
    echo "$mode: Wine died at exit (status $status) in its own code, outside varnet.dll's detach, not counted" >&2 &&
      echo wine
  else
    echo "$mode exited with $status" >&2 && echo failed
  fi
}

failed=0 wine_deaths=0
run() {
  case $(verdict "$1") in
    passed) ;;
    wine) wine_deaths=$((wine_deaths + 1)) ;;
    *) echo "FAILED: $1" && failed=$((failed + 1)) ;;
  esac
}
run lock
# Where the exit falls in the threads' queries varies from run to run.
for mode in exit exit-first exit-identity exit-unread; do
  for i in 1 2 3; do run "$mode"; done
done
# The loader's own word on the order: varnet.dll's DllMain called between the
# markers', with nothing else detached in between.
order=$(cd "$(dirname "$host")" && WINEDEBUG=-all,+relay with_dmi_id "$values" timeout -k 5 120 "$wine" \
  "./$(basename "$host")" exit-unread "Acme Corp" "Roadrunner 9" 2>&1 | tr -d '\r' |
  sed -n 's/^\([0-9a-f]*\):Call PE DLL .*L"\(.*\)",reason=PROCESS_DETACH,.*/\1 \2/p' |
  awk '$2 == "exit_marker_before.dll" && !thread { thread = $1 }
       thread && $1 == thread && n < 3 { printf "%s ", $2; ++n }')
if [ "$order" != "exit_marker_before.dll varnet.dll exit_marker_after.dll " ]; then
  echo "FAILED: the detach order at exit is '$order', not the markers around varnet.dll"
  failed=$((failed + 1))
fi
# The judge must still see a fault at exit that Wine hides: the probe DLL's.
seen=$(verdict exit-fault 2>&1)
if ! grep -q '^FAULT: .* in loader_lock_probe.dll$' <<<"$seen" || [ "$(tail -n 1 <<<"$seen")" != failed ]; then
  printf '%s\n' "$seen"
  echo "FAILED: the probe's fault at exit went unseen"
  failed=$((failed + 1))
fi
# The planted stack fault in varnet.dll's detach: no exception, a SIGSEGV,
# and only the markers tell.
seen=$(verdict exit-unread "$(dirname "$host")/exit-fault" 2>&1)
if ! grep -q "died (status 139) in varnet.dll's detach, between the markers" <<<"$seen" ||
  [ "$(tail -n 1 <<<"$seen")" != failed ]; then
  printf '%s\n' "$seen"
  echo "FAILED: the planted stack fault in varnet.dll's detach went unseen"
  failed=$((failed + 1))
fi
echo "exit: $wine_deaths of 12 runs died in Wine's own code at exit"
# Wine dies in a few runs in a hundred: all twelve would leave nothing judged.
if [ "$wine_deaths" = 12 ]; then
  echo "FAILED: every exit run died in Wine, so none was judged"
  failed=$((failed + 1))
fi
[ "$failed" = 0 ]
