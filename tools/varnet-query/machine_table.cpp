/*
 * Gives each table source the fixed word that is printed and that WhyFieldUnanswered() compares
 * against, so both must agree.
 */
#include "tools/varnet-query/machine_table.h"

namespace varnet::tool {

const char *SourceName(TableSource source) {
  switch (source) {
    case TableSource::kFirmware:
      return "table";
    case TableSource::kIdFiles:
      return "id-files";
    case TableSource::kRegistry:
      return "registry";
    case TableSource::kNone:
      break;
  }
  return "none";
}

}  // namespace varnet::tool
