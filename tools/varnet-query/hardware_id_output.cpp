/*
 * Turns the parts of a machine's identity into two listings that walk the same IDs in the same
 * order. The text listing asks for the note first and prints either that or the GUID with the
 * parts behind it. The JSON listing gives every ID the same three keys, so a reader can go by
 * position whether or not the ID could be made.
 */
#include "tools/varnet-query/hardware_id_output.h"

#include "tools/varnet-query/json_string.h"

namespace varnet::tool {
namespace {

// ID `id` as GetDeviceField gives it: empty when it is not available.
std::string HardwareIdText(const HardwareIdParts &parts, std::size_t id) {
  char text[kHardwareIdLength];
  // The returned length sets how much of the buffer is used, so a result of 0 gives an empty
  // string and no terminator is relied on.
  return std::string(text, FormatHardwareId(parts, id, text));
}

// The names of the parts that ID `id` hashes, each as `quote` wraps it,
// joined by `separator`.
std::string PartNames(std::size_t id, const char *quote, const char *separator) {
  std::string names;
  const HardwareIdRecipe &recipe = HardwareIdRecipeOf(id);
  for (std::size_t i = 0; i < recipe.count; ++i)
    names +=
        (i ? separator : "") + (quote + std::string(HardwareIdPartName(recipe.parts[i])) + quote);
  return names;
}

}  // namespace

std::string HardwareIdNote(const HardwareIdParts &parts, std::size_t id) {
  // kHardwareIdPartCount, one past the last part, stands for "none missing". This test comes
  // first, so a missing part is reported even when a name is empty too.
  const std::size_t missing = MissingHardwareIdPart(parts, id);
  if (missing != kHardwareIdPartCount)
    return std::string("not available as '") + HardwareIdPartName(missing) + "' unknown";
  if (HasEmptyName(parts, id)) return "no GUIDs in data";  // as fwupdtool words it
  return {};
}

void PrintHardwareIds(const HardwareIdParts &parts, std::FILE *out) {
  for (std::size_t id = 0; id < kHardwareIdCount; ++id) {
    const std::string note = HardwareIdNote(parts, id);
    if (!note.empty()) {
      std::fprintf(out, "%s\n", note.c_str());
      continue;
    }
    std::fprintf(out, "{%s}   <- %s\n", HardwareIdText(parts, id).c_str(),
                 PartNames(id, "", " + ").c_str());
  }
}

void PrintHardwareIdsJson(const HardwareIdParts &parts, const std::string *table,
                          const char *source, std::FILE *out) {
  std::fputs("{\n", out);
  // The path may hold any character and goes through JsonString, which adds the quotes; `source`
  // is written as it is, so it must hold nothing that JSON escapes.
  if (table != nullptr) std::fprintf(out, "  \"table\": %s,\n", JsonString(*table).c_str());
  if (source != nullptr) std::fprintf(out, "  \"source\": \"%s\",\n", source);
  std::fputs("  \"hardwareIds\": [\n", out);
  for (std::size_t id = 0; id < kHardwareIdCount; ++id) {
    const std::size_t missing = MissingHardwareIdPart(parts, id);
    const std::string missingName =
        missing == kHardwareIdPartCount ? "null" : JsonString(HardwareIdPartName(missing));
    std::fprintf(out, "    {\"hardwareId\": \"%s\", \"parts\": [%s], \"missing\": %s}%s\n",
                 HardwareIdText(parts, id).c_str(), PartNames(id, "\"", ", ").c_str(),
                 missingName.c_str(), id + 1 < kHardwareIdCount ? "," : "");
  }
  std::fputs("  ]\n}", out);
}

}  // namespace varnet::tool
