// Reads the flat JSON objects of the corpus' expected records: string and
// number values only, the strings turned into UTF-16.
#pragma once

#include <map>
#include <string>

namespace varnet::testing {

struct JsonValue {
  bool isNumber = false;
  std::u16string text;
  long long number = 0;
};

// False on anything but a flat object of strings and integers.
bool ParseFlatJson(const std::string &json, std::map<std::string, JsonValue> *out);

}  // namespace varnet::testing
