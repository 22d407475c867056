/*
 * Times a first query from firmware files to finished answers, beside the bare cost of reading the
 * same files. RegisterFirstQuery writes a table out as a sysfs-like folder plus a folder of id
 * files, and registers benchmarks that hold a pointer to those paths. Each iteration then goes
 * through the library's own fetch, decode and record-making steps, keeping nothing from the one
 * before. All folders share one temporary root, which RemoveFirstQueryFolders deletes and which
 * must therefore stay until the benchmarks have run.
 */
#include "bench/first_query.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <deque>
#include <fstream>
#include <vector>

#include "api/device_record.h"
#include "platform/linux/table_sources.h"
#include "smbios/smbios_info.h"

namespace varnet::bench {
namespace {

// Id files as the kernel publishes them for the sample machine.
const char *const kIdFiles[][2] = {
    {"bios_vendor", "Kestrel Firmware"},
    {"bios_version", "K14.2.07"},
    {"bios_date", "03/14/2026"},
    {"bios_release", "2.7"},
    {"sys_vendor", "Kestrel"},
    {"product_name", "Kestrel K14"},
    {"product_version", "Rev B"},
    {"product_sku", "K14-EU"},
    {"product_family", "K-Series"},
    {"board_vendor", "Kestrel"},
    {"board_name", "KB-14"},
    {"board_version", "1.0"},
    {"board_asset_tag", ""},
    {"chassis_vendor", "Kestrel"},
    {"chassis_type", "10"},
    {"chassis_version", "K14"},
    {"chassis_asset_tag", ""},
};

struct Folders {
  std::string tables;  // DMI and smbios_entry_point
  std::string ids;     // the id files
  std::string none;    // a folder that does not exist
};

void WriteFile(const std::string &path, const void *data, std::size_t size) {
  std::ofstream out(path, std::ios::binary);
  out.write(static_cast<const char *>(data), static_cast<std::streamsize>(size));
}

// One folder for all, on tmpfs where there is one, as sysfs is in memory.
const std::string &Root() {
  // Built once, on the first call, so that registration and removal agree on the path. mkdtemp
  // replaces the X's in place, which is why it gets the string's own writable buffer.
  static const std::string root = [] {
    std::string pattern = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    pattern += "/varnet-bench-XXXXXX";
    return std::string(mkdtemp(&pattern[0]) ? pattern.c_str() : "/tmp/varnet-bench");
  }();
  return root;
}

// Needs a raw table of at least 8 bytes, since the size written below is what remains after the
// header.
Folders MakeFolders(const std::string &name, const testing::Bytes &raw) {
  Folders folders;
  const std::string &root = Root();
  folders.tables = root + "/tables-" + name;
  folders.ids = root + "/id-" + name;
  folders.none = root + "/none";
  mkdir(folders.tables.c_str(), 0755);
  mkdir(folders.ids.c_str(), 0755);
  // The kernel's DMI file holds the structures alone, so the 8-byte raw header is left out. Its
  // version bytes go into the entry point instead.
  WriteFile(folders.tables + "/DMI", raw.data() + 8, raw.size() - 8);
  // A 24-byte SMBIOS 3 entry point: the "_SM3_" anchor, its length at offset 6, then major, minor
  // and revision at 7 to 9. A 3.4 table puts 3 at offset 7 and 4 at offset 8. The bytes not listed
  // are zero.
  const std::uint8_t entryPoint[24] = {'_', 'S', 'M', '3', '_', 0, 24, raw[1], raw[2], raw[3]};
  WriteFile(folders.tables + "/smbios_entry_point", entryPoint, sizeof entryPoint);
  for (const auto &file : kIdFiles) {
    // Sysfs ends each value with a newline. An empty text thus becomes a file with a lone newline,
    // not a missing or zero-length file.
    const std::string text = std::string(file[1]) + "\n";
    WriteFile(folders.ids + "/" + file[0], text.data(), text.size());
  }
  return folders;
}

// What the first query does: fetch, decode, make the record's answers.
void FirstQuery(const char *tables, const char *ids) {
  std::uint8_t room[kTableRoomSize];
  const FirmwareTable table = FetchFromFolders(tables, ids, room);
  SmbiosInfo info(table.raw, table.size);
  // The table goes before the record is made, so SmbiosInfo must not point into its bytes. The
  // room is passed along because the table may lie in it.
  FreeFirmwareTable(table, room);
  alignas(8) static char recordRoom[1536];  // as the library keeps the record
  DeviceRecord *record = MakeDeviceRecord(info, recordRoom, sizeof recordRoom);
  benchmark::DoNotOptimize(record);
  // A record outside the static room is taken to come from malloc and is freed on each iteration.
  // One inside the room must never reach free().
  if (record != reinterpret_cast<DeviceRecord *>(recordRoom)) std::free(record);
}

// What the first query of an identity field does: fetch and decode again,
// read the hardware IDs' parts, name the computer, hash and keep them.
void FirstIdentityQuery(const char *tables, const char *ids) {
  std::uint8_t room[kTableRoomSize];
  const FirmwareTable table = FetchFromFolders(tables, ids, room);
  const SmbiosInfo info(table.raw, table.size);
  HardwareIdParts parts;
  ReadHardwareIdParts(table.raw, table.size, parts);
  IdentityRecord *identity =
      MakeIdentityRecord(TableIdentity({table.raw, table.size, table.source}, info, parts));
  // Freed only now, unlike in FirstQuery, because TableIdentity is given the raw table as well as
  // the decoded info.
  FreeFirmwareTable(table, room);
  benchmark::DoNotOptimize(identity);
  std::free(identity);
}

// The floor: open, read and close each file into a buffer that is ready.
void BareRead(const std::string &folder, const char *name, std::vector<char> *buffer) {
  // Makes a single read, so the caller's buffer must hold the whole file. Building the path is
  // part of the timed work.
  const int fd = open((folder + "/" + name).c_str(), O_RDONLY);
  benchmark::DoNotOptimize(read(fd, buffer->data(), buffer->size()));
  close(fd);
}

// Counts the whole process's page faults served without I/O since it started, so callers subtract
// two readings.
long MinorFaults() {
  rusage usage = {};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}

void BM_FirstQuery(benchmark::State &state, const Folders *folders) {
  const long faults = MinorFaults();
  for (auto _ : state) FirstQuery(folders->tables.c_str(), folders->ids.c_str());
  // kAvgIterations divides the total by the iterations run: 300 faults over 100 queries show as 3.
  state.counters["faults/query"] = benchmark::Counter(static_cast<double>(MinorFaults() - faults),
                                                      benchmark::Counter::kAvgIterations);
}

void BM_FirstIdentityQuery(benchmark::State &state, const Folders *folders) {
  for (auto _ : state) FirstIdentityQuery(folders->tables.c_str(), folders->ids.c_str());
}

void BM_BareRead(benchmark::State &state, const Folders *folders, std::size_t tableSize) {
  // Allocated before the loop and larger than either file. A 1016-byte raw table gives a 1008-byte
  // DMI file and a 1080-byte buffer.
  std::vector<char> buffer(tableSize + 64);
  for (auto _ : state) {
    BareRead(folders->tables, "DMI", &buffer);
    BareRead(folders->tables, "smbios_entry_point", &buffer);
  }
}

void BM_IdFilesQuery(benchmark::State &state, const Folders *folders) {
  // The tables folder passed here is never created, which leaves the id files as the source.
  for (auto _ : state) FirstQuery(folders->none.c_str(), folders->ids.c_str());
}

void BM_BareIdRead(benchmark::State &state, const Folders *folders) {
  std::vector<char> buffer(4096);
  for (auto _ : state) {
    for (const auto &file : kIdFiles) BareRead(folders->ids, file[0], &buffer);
  }
}

}  // namespace

void RegisterFirstQuery(const std::string &name, const testing::Bytes &raw) {
  // A deque, because adding at its end leaves existing elements in place and the benchmarks keep
  // pointers to them. It is static because they run after this function has returned.
  static std::deque<Folders> made;
  const Folders *folders = &made.emplace_back(MakeFolders(name, raw));
  benchmark::RegisterBenchmark(("first_query/" + name).c_str(), BM_FirstQuery, folders);
  benchmark::RegisterBenchmark(("bare_read/" + name).c_str(), BM_BareRead, folders, raw.size());
  benchmark::RegisterBenchmark(("first_identity/" + name).c_str(), BM_FirstIdentityQuery, folders);
  // Only the first call goes on, so the id-file pair is registered once.
  if (made.size() > 1) return;
  // The id files are the sample machine's whatever the table.
  benchmark::RegisterBenchmark("id_files_query/sample", BM_IdFilesQuery, folders);
  benchmark::RegisterBenchmark("bare_id_read/sample", BM_BareIdRead, folders);
}

void RemoveFirstQueryFolders() {
  const std::string command = "rm -rf '" + Root() + "'";
  // A failed removal is only reported and does not change the program's exit code.
  if (std::system(command.c_str()) != 0)
    std::fprintf(stderr, "could not remove %s\n", Root().c_str());
}

}  // namespace varnet::bench
