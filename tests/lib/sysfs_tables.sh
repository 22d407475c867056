# shellcheck shell=bash
# write_sysfs_tables RAW FOLDER, from the script that the archives ship.
. "$(dirname "${BASH_SOURCE[0]}")/../../tools/serve-table/serve-table.sh"
