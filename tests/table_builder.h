// Builds small SMBIOS tables for tests: structures with their formatted
// bytes and strings, wrapped in the raw 8-byte header.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace varnet::testing {

using Bytes = std::vector<std::uint8_t>;

class TableBuilder {
 public:
  // `fields` are the bytes after the 4-byte header; the formatted length is
  // 4 + fields.size(). No strings gives the two-NUL string set.
  TableBuilder &Add(std::uint8_t type, const Bytes &fields,
                    const std::vector<std::string> &strings = {});
  // Appends bytes as they are, for malformed streams.
  TableBuilder &AddRaw(const Bytes &bytes);

  const Bytes &Stream() const { return stream_; }
  // The raw layout; `length` overrides the header's Length field.
  Bytes Raw(std::uint8_t major = 3, std::uint8_t minor = 2, std::uint8_t revision = 0) const;
  Bytes RawWithLength(std::uint32_t length) const;

 private:
  Bytes stream_;
  std::uint16_t nextHandle_ = 0;
};

// A formatted area of `size` bytes after the header, with `values` placed at
// their offsets (offsets count from the structure's type byte, as firmware
// documents them).
Bytes Fields(std::size_t formattedLength,
             std::initializer_list<std::pair<std::size_t, std::uint8_t>> values);

}  // namespace varnet::testing
