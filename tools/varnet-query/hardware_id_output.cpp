#include "tools/varnet-query/hardware_id_output.h"

#include <string>

namespace varnet::tool {

void PrintHardwareIds(const HardwareIdParts &parts, std::FILE *out) {
  for (std::size_t id = 0; id < kHardwareIdCount; ++id) {
    const std::size_t missing = MissingHardwareIdPart(parts, id);
    if (missing != kHardwareIdPartCount) {
      std::fprintf(out, "not available as '%s' unknown\n", HardwareIdPartName(missing));
      continue;
    }
    if (HasEmptyName(parts, id)) {
      std::fputs("no GUIDs in data\n", out);  // as fwupdtool words it
      continue;
    }
    char text[kHardwareIdLength];
    FormatHardwareId(parts, id, text);
    std::string names;
    const HardwareIdRecipe &recipe = HardwareIdRecipeOf(id);
    for (std::size_t i = 0; i < recipe.count; ++i)
      names += (i ? " + " : "") + std::string(HardwareIdPartName(recipe.parts[i]));
    std::fprintf(out, "{%.*s}   <- %s\n", static_cast<int>(kHardwareIdLength), text, names.c_str());
  }
}

}  // namespace varnet::tool
