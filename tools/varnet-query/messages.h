// What the tool says to a person on stderr. Paths, arguments and the
// system's reasons in a message may hold anything; the terminal is shown
// them as the record's values are shown, never given them to act on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace varnet::tool {

// The size of the well-formed UTF-8 sequence at `at` of `text`, with its
// code point; 0 when the byte there starts none (a stray, overlong,
// surrogate or out-of-range sequence, or one cut short).
std::size_t DecodeAt(const std::string &text, std::size_t at, std::uint32_t *codePoint);

// UTF-8 text with what a terminal would act on or hide written as \uXXXX
// (see IsHiddenOnTerminal; beyond U+FFFF as two escaped surrogates, as values
// are written) and each byte that starts no UTF-8 sequence as \xHH.
// Backslashes and quotes stay: a message is not a quoted value, and Windows
// paths are full of backslashes.
std::string EscapeForTerminal(const std::string &utf8);

// "\\uXXXX" (`kind` 'u') or "\\xHH" ('x') for `value`, cut to those digits.
// Written by hand: no buffer to size, so no compiler doubts its size.
void AppendHexEscape(char kind, std::uint32_t value, std::string *out);

// "varnet-query: MESSAGE" and a newline on stderr, escaped.
void Complain(const std::string &message);

}  // namespace varnet::tool
