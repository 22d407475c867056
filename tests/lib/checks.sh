# Sourced by the shell tests that run a list of checks. check WHAT COMMAND...
# runs the command quietly, its output in $work/log (the test's temporary
# folder), counts it in $passed or $failed, and shows the output when it fails
# (or always, with VARNET_SHOW set).
passed=0
failed=0
check() {
  local what=$1
  shift
  if "$@" >"$work/log" 2>&1; then
    passed=$((passed + 1))
    echo "ok: $what"; [ -z "${VARNET_SHOW:-}" ] || sed "s/^/  /" "$work/log"
  else
    failed=$((failed + 1))
    echo "FAILED: $what"
    sed 's/^/  /' "$work/log"
  fi
}
