#include "identity/corporate_words.h"

#include <cstddef>

namespace varnet {
namespace {

// Each list's words ended by a NUL, so that none takes pointers; compared
// without case. A legal form is written without its final dot and matches
// with or without it; a longer one that ends as a shorter one does ("GmbH &
// Co. KG") wins.
// Chosen on the vendor-prefix registry's 784 names and the corpus' makers.
constexpr char kLegalForms[] =
    "Inc\0Incorporated\0Corporation\0Corp\0Co., Ltd\0Co\0Company\0Ltd\0Limited\0LLC\0"
    "L.L.C\0GmbH\0GmbH & Co. KG\0KG\0AG\0SE\0S.A\0SA\0S.p.A\0S.r.l\0srl\0s.r.o\0"
    "z.s.p.o\0B.V\0BV\0N.V\0plc\0Pty\0Pte\0Pvt\0S.A.S\0SAS\0SARL\0S.L\0A/S\0AS\0ApS\0a.s\0"
    "d.o.o\0Sdn. Bhd\0Oy\0AB\0K.K\0UAB\0LLP\0Ltda\0Kft\0";

// Words that end a company's formal name but not the name people say:
// "Technologies", not "Instruments" (Texas Instruments), "Devices" (Analog
// Devices), "Digital" (Western Digital) or "Systems".
constexpr char kTails[] =
    "Technology\0Technologies\0Tech\0Semiconductor\0Semiconductors\0Electronics\0Electronic\0"
    "Microelectronics\0Microelectronic\0Optoelectronics\0Computer\0Computers\0"
    "Software\0Foundation\0Group\0Holdings\0Industrial\0Industries\0Industry\0International\0";

// Words too plain to be a name alone: their tail stays ("National
// Semiconductor", "Logic Technologies").
constexpr char kPlainWords[] =
    "National\0Linear\0Logic\0Will\0Yes\0Integrated\0Silicon\0Trusted\0Digital\0Analog\0"
    "Applied\0Advanced\0United\0Universal\0General\0Micro\0Standard\0Global\0";

// Cities and provinces that a Chinese company's formal name begins with,
// and the places that a note in brackets names.
constexpr char kPlaces[] =
    "Shenzhen\0Shenzen\0Shangai\0Guangzhou\0Shanghai\0Beijing\0Hangzhou\0Suzhou\0Xiamen\0Fuzhou\0"
    "Zhuhai\0Dongguan\0Nanjing\0Wuhan\0Chengdu\0Hefei\0Jiangsu\0Zhejiang\0Guangdong\0Qingdao\0"
    "Tianjin\0Ningbo\0Changsha\0Wuxi\0Jinan\0Foshan\0Huizhou\0Zhongshan\0Chongqing\0Xi'an\0"
    "Taipei\0Hsinchu\0UK\0HK\0H.K.\0";

bool IsSpace(char16_t unit) { return unit == u' ' || (unit >= u'\t' && unit <= u'\r'); }

char16_t Lower(char16_t unit) { return unit >= u'A' && unit <= u'Z' ? unit + (u'a' - u'A') : unit; }

std::size_t Length(const char *text) {
  std::size_t length = 0;
  while (text[length] != 0) ++length;
  return length;
}

// Whether the `count` units at `units` are the first `count` bytes of
// `word`, case ignored.
bool SameUnits(const char16_t *units, std::size_t count, const char *word) {
  for (std::size_t i = 0; i < count; ++i) {
    if (Lower(units[i]) != Lower(static_cast<char16_t>(static_cast<unsigned char>(word[i]))))
      return false;
  }
  return true;
}

bool InList(const char *list, TextRange word) {
  for (const char *entry = list; *entry != 0;) {
    const std::size_t length = Length(entry);
    if (length == word.count && SameUnits(word.units, length, entry)) return true;
    entry += length + 1;
  }
  return false;
}

bool IsLetter(char16_t unit) { return Lower(unit) >= u'a' && Lower(unit) <= u'z'; }

// What may stand before a legal form: "Acme Ltd", "Acme,Ltd", "Acme.AG".
bool IsJoint(char16_t unit) { return unit == u',' || unit == u'\uFF0C' || IsSpace(unit); }

// Whether the form that begins at `at` follows a joint, or a dot after a
// word ("Thomas-Krenn.AG", not the "A" of "U.S.A.").
bool FollowsJoint(TextRange text, std::size_t at) {
  if (at == 0 || IsJoint(text.units[at - 1])) return true;
  return at >= 3 && text.units[at - 1] == u'.' && IsLetter(text.units[at - 2]) &&
         IsLetter(text.units[at - 3]);
}

// What a cut leaves hanging: "Acme -", "Acme,", "Thomas-Krenn.".
bool IsLoose(char16_t unit) {
  return IsJoint(unit) || unit == u'.' || unit == u'-' || unit == u'\u2013';
}

// `text` less what hangs at its end, but for the dot of an initial ("U.S.A.").
TextRange TrimLoose(TextRange text) {
  while (text.count != 0 && IsLoose(text.units[text.count - 1])) {
    if (text.units[text.count - 1] == u'.' && text.count >= 3 && text.units[text.count - 3] == u'.')
      break;
    --text.count;
  }
  return text;
}

// Whether `text` ends with the first `length` bytes of `form` as a word.
bool EndsWithWord(TextRange text, const char *form, std::size_t length) {
  if (length == 0 || length > text.count) return false;
  const std::size_t at = text.count - length;
  return SameUnits(text.units + at, length, form) && FollowsJoint(text, at);
}

// The units of the longest legal form that ends `text`, with its final
// dot; 0 for none.
std::size_t LegalFormLength(TextRange text) {
  const std::size_t dot = text.count != 0 && text.units[text.count - 1] == u'.' ? 1 : 0;
  const TextRange core = {text.units, text.count - dot};
  std::size_t longest = 0;
  for (const char *form = kLegalForms; *form != 0; form += Length(form) + 1) {
    const std::size_t length = Length(form);
    if (length > longest && EndsWithWord(core, form, length)) longest = length;
  }
  return longest == 0 ? 0 : longest + dot;
}

// The units of the tail that is `text`'s last word, after a space; 0 for
// none, or where what it follows is too short or too plain to be a name
// ("ON Semiconductor").
std::size_t TailLength(TextRange text) {
  std::size_t at = text.count;
  while (at != 0 && !IsSpace(text.units[at - 1])) --at;
  const TextRange before = Trim({text.units, at});
  if (before.count < 3 || InList(kPlainWords, before)) return 0;
  return InList(kTails, {text.units + at, text.count - at}) ? text.count - at : 0;
}

// Whether `text` ends with "&" or the word "and": what it joined stays.
bool EndsWithJoiner(TextRange text) {
  if (text.count != 0 && text.units[text.count - 1] == u'&') return true;
  return text.count >= 3 && SameUnits(text.units + text.count - 3, 3, "and") &&
         (text.count == 3 || IsSpace(text.units[text.count - 4]));
}

bool IsOpen(char16_t unit) { return unit == u'(' || unit == u'\uFF08'; }
bool IsClose(char16_t unit) { return unit == u')' || unit == u'\uFF09'; }

// The short name in `text`'s first brackets, else `text` up to them (a
// note); `text` itself when it has none or they begin it.
TextRange Bracketed(TextRange text, bool &shortName) {
  shortName = false;
  std::size_t open = 0;
  while (open < text.count && !IsOpen(text.units[open])) ++open;
  if (open == text.count) return text;
  std::size_t close = open + 1;
  while (close < text.count && !IsClose(text.units[close])) ++close;
  const TextRange inside = Trim({text.units + open + 1, close - open - 1});
  // A name begins as names do, not in lower case ("(deprecated)").
  bool oneWord = inside.count >= 2 && close < text.count &&
                 !(inside.units[0] >= u'a' && inside.units[0] <= u'z');
  for (std::size_t i = 0; oneWord && i < inside.count; ++i) oneWord = !IsSpace(inside.units[i]);
  if (oneWord && !InList(kPlaces, inside) && LegalFormLength(inside) != inside.count) {
    shortName = true;
    return inside;
  }
  const TextRange before = TrimLoose(Trim({text.units, open}));
  return before.empty() ? text : before;
}

// `text` less its legal forms and tails at the end.
TextRange WithoutEndings(TextRange text) {
  TextRange rest = text;
  for (;;) {
    const TextRange core = TrimLoose(rest);
    std::size_t cut = LegalFormLength(core);
    const bool form = cut != 0;
    if (!form) cut = TailLength(core);
    const TextRange left = TrimLoose({core.units, core.count - cut});
    if (cut == 0) return rest;
    if (left.empty()) return form ? text : rest;  // only forms: whole; a lone tail stays
    if (EndsWithJoiner(left)) return rest;
    rest = left;
  }
}

// `text` less the cities and provinces that begin it.
TextRange WithoutPlaces(TextRange text) {
  for (;;) {
    std::size_t end = 0;
    while (end < text.count && !IsSpace(text.units[end])) ++end;
    std::size_t next = end;
    while (next < text.count && (IsSpace(text.units[next]) || text.units[next] == u',')) ++next;
    if (next == text.count || !InList(kPlaces, {text.units, end})) return text;
    text = {text.units + next, text.count - next};
  }
}

}  // namespace

TextRange WithoutCorporateWords(TextRange maker) {
  bool shortName = false;
  const TextRange text = Bracketed(maker, shortName);
  return shortName ? text : WithoutPlaces(WithoutEndings(text));
}

}  // namespace varnet
