/*
 * Checks 16-bit and 32-bit little-endian reads, at an odd offset too, with high bytes that sign
 * extension would spoil.
 */
#include "platform/little_endian.h"

#include <gtest/gtest.h>

namespace varnet {
namespace {

TEST(LittleEndian, ReadsLowByteFirstWithoutSignExtension) {
  const std::uint8_t bytes[] = {0x34, 0x12, 0xFE, 0xFF, 0x80};
  EXPECT_EQ(ReadLe16(bytes), 0x1234);
  EXPECT_EQ(ReadLe16(bytes + 2), 0xFFFE);
  EXPECT_EQ(ReadLe32(bytes), 0xFFFE1234u);
  EXPECT_EQ(ReadLe32(bytes + 1), 0x80FFFE12u);
}

}  // namespace
}  // namespace varnet
