# Sourced by the DLL checks (check_dll.sh, check_arm64_dll.sh).

passed=0
failed=0
# check WHAT CONDITION: the condition (shell code) is evaluated and counted.
check() {
  if eval "$2"; then passed=$((passed + 1)); else failed=$((failed + 1)); echo "FAILED: $1"; fi
}

# Sets $objects from the arguments: CTest hands a list of objects over as one
# argument, split at semicolons.
list_objects() {
  local given listed
  objects=()
  for given in "$@"; do
    IFS=';' read -r -a listed <<<"$given"
    objects+=("${listed[@]}")
  done
}

# What the ARM64 DLL's import libraries are made from, and the x64 DLL must
# import: "DLL function" per function that the .def files of folder $1
# list, sorted.
def_imports() {
  awk '/^LIBRARY/ {dll=$2} /^ +[A-Za-z_]/ {print dll, $1}' "$1"/*.def | LC_ALL=C sort
}

# Each object linked in needs no start-up code: no constructors or
# destructors, no C runtime start-up or thread-local sections ($1: objdump).
check_no_startup_code() {
  local objdump=$1 object startup
  for object in "${objects[@]}"; do
    startup=$("$objdump" -h "$object" | awk '$2 ~ /^\.(ctors|dtors|CRT|tls)/ {print $2}' | sort -u | tr '\n' ' ')
    check "$(basename "$object") needs no start-up code, has: $startup" '[ -z "$startup" ]'
  done
}
