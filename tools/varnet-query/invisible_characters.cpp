/*
 * Looks a code point up in a sorted table of ranges, both ends included, by a scan from the
 * lowest.
 */
#include "tools/varnet-query/invisible_characters.h"

namespace varnet::tool {
namespace {

struct Range {
  std::uint32_t first, last;
};

// Unicode 15.1, categories Cf, Zl and Zp, in order.
constexpr Range kInvisible[] = {
    {0xAD, 0xAD},       {0x600, 0x605},     {0x61C, 0x61C},     {0x6DD, 0x6DD},
    {0x70F, 0x70F},     {0x890, 0x891},     {0x8E2, 0x8E2},     {0x180E, 0x180E},
    {0x200B, 0x200F},   {0x2028, 0x202E},   {0x2060, 0x2064},   {0x2066, 0x206F},
    {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD}, {0x110CD, 0x110CD},
    {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001},
    {0xE0020, 0xE007F},
};

}  // namespace

bool IsInvisibleCharacter(std::uint32_t codePoint) {
  if (codePoint < 0xAD) return false;  // the common case: ASCII and Latin-1
  for (const Range &range : kInvisible) {
    // This early exit needs the ranges ascending and apart: 0x2010 is past 0x200F but below
    // 0x2028, so it lies in a gap and no later range can hold it.
    if (codePoint < range.first) return false;
    if (codePoint <= range.last) return true;
  }
  return false;
}

}  // namespace varnet::tool
