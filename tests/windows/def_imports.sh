# Sourced by the DLL checks: what the ARM64 DLL's import libraries are made
# from, and the x64 DLL must import: "DLL function" per function that the
# .def files of folder $1 list, sorted.
def_imports() {
  awk '/^LIBRARY/ {dll=$2} /^ +[A-Za-z_]/ {print dll, $1}' "$1"/*.def | LC_ALL=C sort
}
