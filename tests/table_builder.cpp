/*
 * Appends SMBIOS structures to one growing byte stream, numbering their handles in order, and
 * copies that stream behind an 8-byte header when a raw table is wanted. Bytes added raw take no
 * handle.
 */
#include "tests/table_builder.h"

namespace varnet::testing {

TableBuilder &TableBuilder::Add(std::uint8_t type, const Bytes &fields,
                                const std::vector<std::string> &strings) {
  stream_.push_back(type);
  // The length is a single byte, so fields can hold at most 251 bytes.
  stream_.push_back(static_cast<std::uint8_t>(4 + fields.size()));
  stream_.push_back(static_cast<std::uint8_t>(nextHandle_ & 0xFF));
  stream_.push_back(static_cast<std::uint8_t>(nextHandle_ >> 8));
  ++nextHandle_;
  stream_.insert(stream_.end(), fields.begin(), fields.end());
  for (const std::string &s : strings) {
    stream_.insert(stream_.end(), s.begin(), s.end());
    stream_.push_back(0);
  }
  // Without strings the loop wrote no NUL, so this one and the next form the pair.
  if (strings.empty()) stream_.push_back(0);
  stream_.push_back(0);
  return *this;
}

TableBuilder &TableBuilder::AddRaw(const Bytes &bytes) {
  stream_.insert(stream_.end(), bytes.begin(), bytes.end());
  return *this;
}

Bytes TableBuilder::Raw(std::uint8_t major, std::uint8_t minor, std::uint8_t revision) const {
  Bytes raw = RawWithLength(static_cast<std::uint32_t>(stream_.size()));
  raw[1] = major;
  raw[2] = minor;
  raw[3] = revision;
  return raw;
}

Bytes TableBuilder::RawWithLength(std::uint32_t length) const {
  Bytes raw = {0, 3, 2, 0};
  for (int i = 0; i < 4; ++i) raw.push_back(static_cast<std::uint8_t>(length >> (8 * i)));
  raw.insert(raw.end(), stream_.begin(), stream_.end());
  return raw;
}

Bytes Fields(std::size_t formattedLength,
             std::initializer_list<std::pair<std::size_t, std::uint8_t>> values) {
  // formattedLength must be at least 4. An offset outside the area, the header's included, makes
  // at() throw.
  Bytes fields(formattedLength - 4, 0);
  for (const auto &[offset, value] : values) fields.at(offset - 4) = value;
  return fields;
}

}  // namespace varnet::testing
