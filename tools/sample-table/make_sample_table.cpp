// Writes the sample table in examples/: a made-up notebook by a made-up
// maker, in the raw layout, with the structures Varnet decodes, one it skips
// and the end marker. Texts are UTF-8, as Linux firmware strings are read.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// One structure: type, the formatted bytes after the 4-byte header, strings.
void Add(Bytes &stream, std::uint8_t type, std::uint16_t handle, const Bytes &fields,
         const std::vector<std::string> &strings) {
  stream.insert(stream.end(),
                {type, static_cast<std::uint8_t>(4 + fields.size()),
                 static_cast<std::uint8_t>(handle), static_cast<std::uint8_t>(handle >> 8)});
  stream.insert(stream.end(), fields.begin(), fields.end());
  for (const std::string &s : strings) {
    stream.insert(stream.end(), s.begin(), s.end());
    stream.push_back(0);
  }
  if (strings.empty()) stream.push_back(0);
  stream.push_back(0);
}

Bytes SampleStream() {
  Bytes s;
  // BIOS: vendor 1, version 2, start segment, date 3, size, characteristics, releases.
  Add(s, 0, 0x0000, {1,    2,    0x00, 0xE0, 3,    0x3F, 0x80, 0x98, 0x8B, 0x3F, 0x99,
                     0x01, 0x00, 0x00, 0x03, 0x0D, 2,    7,    1,    4,    0x00, 0x00},
      {"Kestrel Firmware", "K14.2.07", "03/14/2026"});
  // System: manufacturer 1, product 2, version 3, serial 4, UUID, wake-up, SKU 5, family 6.
  Add(s, 1, 0x0001, {1,    2,    3,    4,    0x5A, 0x1E, 0x47, 0x2C, 0x9B, 0x03, 0x4D, 0x11,
                     0x8E, 0x6A, 0x00, 0x14, 0x22, 0xC0, 0xFF, 0xEE, 0x06, 5,    6},
      {"Kestrel Werkstätten", "Kestrel K14 Café", "Rev B", "KW-2026-000417", "K14-EU", "K-Series"});
  // Baseboard: maker, product, version, serial, asset tag, features, location.
  Add(s, 2, 0x0002, {1, 2, 3, 4, 0, 0x09, 5, 0x03, 0x00, 0x0A, 0x00},
      {"Kestrel Werkstätten", "KB-14", "1.02", "KB14-88120", "Mainboard"});
  // Processor: skipped by the decoder, here to be skipped.
  Add(s, 4, 0x0004, Bytes(0x2C, 0), {"U3", "Kestrel Silicon", "K-Core 8"});
  // Chassis: notebook (0x0A), no contained elements, SKU after them.
  Add(s, 3, 0x0003,
      {1, 0x0A, 2, 3, 4, 0x03, 0x03, 0x03, 0x02, 0, 0, 0, 0, 0x00, 0x01, 0x00, 0x03, 5},
      {"Kestrel Werkstätten", "K14", "KC-2026-000417", "Asset 0417", "K14-CHASSIS"});
  // OEM strings.
  Add(s, 11, 0x000B, {3}, {"Kestrel service tag 7QX-41", "Mañana build", "ref 0x2A"});
  Add(s, 127, 0x007F, {}, {});
  return s;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 2) {
    std::fputs("usage: make-sample-table OUTPUT.rsmb\n", stderr);
    return 2;
  }
  const Bytes stream = SampleStream();
  const auto length = static_cast<std::uint32_t>(stream.size());
  Bytes raw = {0,
               3,
               4,
               0,
               static_cast<std::uint8_t>(length),
               static_cast<std::uint8_t>(length >> 8),
               static_cast<std::uint8_t>(length >> 16),
               static_cast<std::uint8_t>(length >> 24)};
  raw.insert(raw.end(), stream.begin(), stream.end());
  std::FILE *out = std::fopen(argv[1], "wb");
  if (out == nullptr || std::fwrite(raw.data(), 1, raw.size(), out) != raw.size() ||
      std::fclose(out) != 0) {
    std::perror(argv[1]);
    return 1;
  }
  return 0;
}
