/*
 * Parses one JSON object in a single forward pass: ParseFlatJson drives a Reader whose cursor
 * moves on as tokens are taken. Strings become UTF-16 and any other value is read as a decimal
 * integer, so nested values, true, false and null fail. After a failure, the pairs parsed before
 * it stay in the output map.
 */
#include "tests/flat_json.h"

#include <cctype>
#include <cstdlib>

namespace varnet::testing {
namespace {

class Reader {
 public:
  explicit Reader(const std::string &s) : s_(s) {}
  void SkipSpace() {
    while (at_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[at_]))) ++at_;
  }
  bool Eat(char c) {
    SkipSpace();
    if (at_ < s_.size() && s_[at_] == c) return ++at_, true;
    return false;
  }
  bool Peek(char c) {
    SkipSpace();
    return at_ < s_.size() && s_[at_] == c;
  }
  bool Hex4(unsigned *out) {
    if (at_ + 4 > s_.size()) return false;
    *out = static_cast<unsigned>(std::strtoul(s_.substr(at_, 4).c_str(), nullptr, 16));
    at_ += 4;
    return true;
  }
  void Append(std::u16string *out, unsigned cp) {
    if (cp > 0xFFFF) {
      // 0xD7C0 is 0xD800 less 0x10000 >> 10, which saves subtracting 0x10000 first: U+1F600 gives
      // D83D here and DE00 below.
      out->push_back(static_cast<char16_t>(0xD7C0 + (cp >> 10)));
      out->push_back(static_cast<char16_t>(0xDC00 | (cp & 0x3FF)));
    } else {
      out->push_back(static_cast<char16_t>(cp));
    }
  }
  // UTF-8 in the file; \uXXXX escapes kept as units.
  bool String(std::u16string *out) {
    if (!Eat('"')) return false;
    while (at_ < s_.size()) {
      const auto c = static_cast<unsigned char>(s_[at_++]);
      if (c == '"') return true;
      if (c == '\\') {
        if (at_ >= s_.size()) return false;
        const char e = s_[at_++];
        static const std::string kFrom = "\"\\/bfnrt", kTo = "\"\\/\b\f\n\r\t";
        unsigned unit;
        if (e == 'u') {
          if (!Hex4(&unit)) return false;
          out->push_back(static_cast<char16_t>(unit));
        } else if (kFrom.find(e) != std::string::npos) {
          out->push_back(static_cast<char16_t>(kTo[kFrom.find(e)]));
        } else {
          return false;
        }
      } else if (c < 0x80) {
        out->push_back(c);
      } else {
        const int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : 1;
        // The lead byte keeps 5, 4 or 3 bits for one, two or three following bytes: E2 82 AC gives
        // 2, then 0x82, then 0x20AC.
        unsigned cp = c & (0x3Fu >> extra);
        for (int i = 0; i < extra && at_ < s_.size(); ++i) cp = (cp << 6) | (s_[at_++] & 0x3F);
        Append(out, cp);
      }
    }
    return false;
  }
  bool Number(long long *out) {
    SkipSpace();
    char *end = nullptr;
    *out = std::strtoll(s_.c_str() + at_, &end, 10);
    const std::size_t used = static_cast<std::size_t>(end - (s_.c_str() + at_));
    at_ += used;
    return used > 0;
  }
  bool AtEnd() {
    SkipSpace();
    return at_ == s_.size();
  }

 private:
  // Held by reference, so the text must outlive the Reader.
  const std::string &s_;
  std::size_t at_ = 0;
};

}  // namespace

bool ParseFlatJson(const std::string &json, std::map<std::string, JsonValue> *out) {
  Reader r(json);
  if (!r.Eat('{')) return false;
  // The loop below needs a key first, so an empty object ends here; a comma before the closing
  // brace fails for the same reason.
  if (r.Eat('}')) return r.AtEnd();
  do {
    std::u16string key16;
    if (!r.String(&key16) || !r.Eat(':')) return false;
    std::string key(key16.begin(), key16.end());
    JsonValue value;
    if (r.Peek('"')) {
      if (!r.String(&value.text)) return false;
    } else {
      value.isNumber = true;
      if (!r.Number(&value.number)) return false;
    }
    (*out)[key] = value;
  } while (r.Eat(','));
  return r.Eat('}') && r.AtEnd();
}

}  // namespace varnet::testing
