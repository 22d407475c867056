// What a query costs, how construction scales with the table, and how close
// it comes to the limit: one pass that only finds each structure's end.
#include <benchmark/benchmark.h>
#include <dirent.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "api/shared_state.h"
#include "api/varnet.h"
#include "bench/allocation_counter.h"
#include "bench/first_query.h"
#include "platform/little_endian.h"
#include "smbios/smbios_info.h"
#include "tests/fake_platform.h"
#include "tests/table_builder.h"

namespace {

using varnet::testing::Bytes;
using varnet::testing::Fields;
using varnet::testing::TableBuilder;

// A machine with `memoryDevices` type 17 structures between the decoded ones.
Bytes SyntheticTable(std::size_t targetBytes) {
  // In each Fields call the first number is the structure's formatted length and the pairs are
  // offset and value. A text field's value is a string number counted from 1, so {0x05, 2} in type
  // 0 points at "K14.2.07".
  TableBuilder t;
  t.Add(0, Fields(0x1A, {{0x04, 1}, {0x05, 2}, {0x08, 3}, {0x14, 2}, {0x15, 7}}),
        {"Kestrel Firmware", "K14.2.07", "03/14/2026"});
  t.Add(1, Fields(0x1B, {{0x04, 1}, {0x05, 2}, {0x06, 3}, {0x07, 4}, {0x19, 5}, {0x1A, 6}}),
        {"Kestrel", "Kestrel K14", "Rev B", "KW-000417", "K14-EU", "K-Series"});
  // The 200 bytes keep room for the last device and the tail. A device takes 40 formatted bytes
  // and 27 of strings, 67 in all, and the four structures after the loop take 83, so the table
  // ends a little below the target. For 1024 bytes the loop adds 11 devices.
  while (t.Stream().size() + 200 < targetBytes) {
    t.Add(17, Fields(0x28, {{0x10, 1}, {0x11, 2}, {0x17, 3}}), {"DIMM 0", "BANK 0", "Kestrel RAM"});
  }
  // These come after the memory devices so that a decoder has to walk past every one of them to
  // reach the board, the chassis and the OEM strings; placed earlier, they would make the table's
  // size matter less.
  t.Add(2, Fields(0x0F, {{0x04, 1}, {0x05, 2}}), {"Kestrel", "KB-14"});
  t.Add(3, Fields(0x16, {{0x04, 1}, {0x05, 0x0A}}), {"Kestrel"});
  t.Add(11, Fields(0x05, {{0x04, 2}}), {"tag", "build"});
  t.Add(127, Fields(0x04, {}));
  return t.Raw();
}

// The limit: find every structure's end (formatted length, then the double
// NUL) and nothing else.
std::size_t CountStructures(const std::uint8_t *raw, std::size_t size) {
  // The structures start after the 8-byte header of the raw layout.
  const std::uint8_t *p = raw + 8;
  const std::uint8_t *const end = raw + size;
  std::size_t count = 0;
  // A structure needs its 4-byte header, a length that covers at least that header, and a
  // formatted part that ends within the table. Type 127 is not treated as an end: the walk goes on
  // while the bytes allow it.
  while (end - p >= 4 && p[1] >= 4 && p[1] <= end - p) {
    ++count;
    const std::uint8_t *from = p + p[1];
    for (;;) {
      // When the formatted part ends exactly at the table's end, this searches zero bytes and
      // finds nothing.
      const auto *nul = static_cast<const std::uint8_t *>(
          std::memchr(from, 0, static_cast<std::size_t>(end - from)));
      // A structure whose double NUL is cut off has already been counted, but nothing after it can
      // be located.
      if (nul == nullptr || nul + 1 >= end) return count;
      // For "tag", NUL, "build", NUL, NUL, the first NUL is followed by 'b', so the search resumes
      // there; the second is followed by another NUL, and the next structure starts right after
      // the two. A structure without strings has both NULs directly after its formatted part.
      if (nul[1] == 0) {
        p = nul + 2;
        break;
      }
      from = nul + 1;
    }
  }
  return count;
}

// Each iteration decodes the table from scratch and destroys the result. Handing one decoded text
// to DoNotOptimize keeps the compiler from dropping the work.
void BM_Construct(benchmark::State &state, const Bytes *table) {
  for (auto _ : state) {
    varnet::SmbiosInfo info(table->data(), table->size());
    benchmark::DoNotOptimize(info.systemProductName.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * table->size()));
}

void BM_Limit(benchmark::State &state, const Bytes *table) {
  for (auto _ : state) benchmark::DoNotOptimize(CountStructures(table->data(), table->size()));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * table->size()));
}

// The release has to come first: a record published by an earlier benchmark would otherwise
// answer, and the table set here would never be read.
void BM_CachedQuery(benchmark::State &state, int (*query)(char *)) {
  varnet::ReleaseDeviceRecord();
  varnet::testing::ResetFirmware();
  varnet::testing::Firmware().table = SyntheticTable(1024);
  char buffer[VARNET_BUFFER_SIZE];
  query(buffer);  // the first call reads the firmware
  // Counted after the first query, so that the allocations made while building the record stay out
  // of the figure.
  const std::size_t before = varnet::bench::AllocationCount();
  for (auto _ : state) {
    benchmark::DoNotOptimize(query(buffer));
    benchmark::ClobberMemory();
  }
  const double allocations = static_cast<double>(varnet::bench::AllocationCount() - before);
  state.counters["allocs/call"] = allocations / static_cast<double>(state.iterations());
}

// A table held as bytes, as a fleet tool opens each one it collected: the
// record, the identity fields and the hardware IDs, in one block.
void BM_OpenTable(benchmark::State &state, const Bytes *table) {
  for (auto _ : state) {
    VarnetTable *opened = nullptr;
    benchmark::DoNotOptimize(OpenDeviceTable(table->data(), table->size(), &opened));
    // A table that does not open leaves `opened` null, which closing ignores, so such a table
    // measures only the refusal.
    CloseDeviceTable(opened);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * table->size()));
}

// A field of an opened table, by name, as GetDeviceField's cached query.
void BM_TableField(benchmark::State &state, const char *name) {
  const Bytes table = SyntheticTable(1024);
  VarnetTable *opened = nullptr;
  // Checked before the loop, since a null table would still answer, with -1 and an empty text, and
  // the timing would look like a very fast query.
  if (OpenDeviceTable(table.data(), table.size(), &opened) != VARNET_TABLE_OK) {
    state.SkipWithError("the synthetic table does not open");
    return;
  }
  char buffer[VARNET_BUFFER_SIZE];
  const std::size_t before = varnet::bench::AllocationCount();
  for (auto _ : state) {
    benchmark::DoNotOptimize(GetTableField(opened, name, buffer));
    benchmark::ClobberMemory();
  }
  const double allocations = static_cast<double>(varnet::bench::AllocationCount() - before);
  state.counters["allocs/call"] = allocations / static_cast<double>(state.iterations());
  CloseDeviceTable(opened);
}

// A field as hosts ask for it: by name, the lookup included.
int AskProductName(char *buffer) { return GetDeviceField("systemProductName", buffer); }
// An identity field, made apart from the record on its first query.
int AskComputerModel(char *buffer) { return GetDeviceField("computerModel", buffer); }

// The floor of a cached query: copying its answer's bytes and NUL.
void BM_CopyAnswer(benchmark::State &state, const char *answer) {
  char buffer[VARNET_BUFFER_SIZE];
  // Measured outside the loop, so that only the copy is timed.
  const std::size_t size = std::strlen(answer) + 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(answer);
    std::memcpy(buffer, answer, size);
    benchmark::DoNotOptimize(buffer);
    benchmark::ClobberMemory();
  }
}

// What any lookup of a name given as a C string costs at least: finding its
// length, then copying the answer.
void BM_MeasureNameThenCopy(benchmark::State &state, const char *name, const char *answer) {
  char buffer[VARNET_BUFFER_SIZE];
  const std::size_t size = std::strlen(answer) + 1;
  for (auto _ : state) {
    // Makes the compiler treat the name as unknown on each pass; otherwise it could compute the
    // length once, or at compile time, and the loop would time only the copy.
    benchmark::DoNotOptimize(name);
    benchmark::DoNotOptimize(std::strlen(name));
    std::memcpy(buffer, answer, size);
    benchmark::DoNotOptimize(buffer);
    benchmark::ClobberMemory();
  }
}

// A file that cannot be opened gives an empty string, not an error.
std::string ReadFile(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::map<std::string, Bytes> CorpusTables() {
  std::map<std::string, Bytes> tables;
  // Without the folder the map stays empty and the synthetic tables alone are measured.
  if (DIR *dir = opendir(VARNET_CORPUS_DIR)) {
    while (const dirent *entry = readdir(dir)) {
      std::string name = entry->d_name;
      // The size test also keeps the subtraction from wrapping below zero. "a.rsmb" passes and is
      // stored as "a"; a bare ".rsmb" does not.
      if (name.size() < 6 || name.compare(name.size() - 5, 5, ".rsmb") != 0) continue;
      const std::string bytes = ReadFile(std::string(VARNET_CORPUS_DIR) + "/" + name);
      tables[name.substr(0, name.size() - 5)] = Bytes(bytes.begin(), bytes.end());
    }
    closedir(dir);
  }
  return tables;
}

// Collects each run so that construction and its limit can be compared.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run> &runs) override {
    for (const Run &run : runs) {
      // Aggregates such as mean and median are left out. With repetitions, the last one's time
      // replaces those before it under the same name.
      if (run.run_type == Run::RT_Iteration)
        times_[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
  // One row per name that both `of` and `to` measured: of/NAME over to/NAME.
  void PrintRatios(const char *of, const char *to, const std::vector<std::string> &names) const {
    std::printf("\n%-44s %14s %14s %8s\n", "table", of, to, "ratio");
    for (const std::string &name : names) {
      const auto a = times_.find(std::string(of) + "/" + name);
      const auto b = times_.find(std::string(to) + "/" + name);
      // A filtered run, or a name that belongs to other benchmarks, leaves one side unmeasured.
      // Skipping it lets every comparison share one list of names.
      if (a == times_.end() || b == times_.end()) continue;
      std::printf("%-44s %11.0f ns %11.0f ns %8.2f\n", name.c_str(), a->second, b->second,
                  a->second / b->second);
    }
  }

 private:
  // Keyed by the full benchmark name, such as "construct/synthetic-16KiB", which PrintRatios
  // rebuilds from its prefix and name.
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char **argv) {
  // The benchmarks registered below keep pointers to these tables until they run, so the map must
  // outlive the runs and its entries must not be erased.
  static std::map<std::string, Bytes> tables = CorpusTables();
  for (std::size_t size : {1u << 10, 16u << 10, 64u << 10, 1u << 20})
    tables["synthetic-" + std::to_string(size >> 10) + "KiB"] = SyntheticTable(size);
  std::vector<std::pair<std::size_t, std::string>> bySize;
  for (const auto &[name, table] : tables) {
    benchmark::RegisterBenchmark(("construct/" + name).c_str(), BM_Construct, &table);
    benchmark::RegisterBenchmark(("limit/" + name).c_str(), BM_Limit, &table);
    benchmark::RegisterBenchmark(("open_table/" + name).c_str(), BM_OpenTable, &table);
    varnet::bench::RegisterFirstQuery(name, table);
    bySize.emplace_back(table.size(), name);
  }
  // Orders by size, then by name among equal sizes, so that the ratio rows show how cost grows
  // with the table.
  std::sort(bySize.begin(), bySize.end());
  std::vector<std::string> order;
  for (const auto &entry : bySize) order.push_back(entry.second);
  for (const char *name :
       {"GetDeviceVendor", "GetDeviceModel", "GetDeviceField", "GetDeviceField(computerModel)"})
    order.push_back(name);
  order.push_back("sample");
  // The part after the slash must be spelled the same in each family and in `order`, or
  // PrintRatios finds no pair and silently drops the row.
  benchmark::RegisterBenchmark("cached_query/GetDeviceVendor", BM_CachedQuery, GetDeviceVendor);
  benchmark::RegisterBenchmark("cached_query/GetDeviceModel", BM_CachedQuery, GetDeviceModel);
  benchmark::RegisterBenchmark("cached_query/GetDeviceField", BM_CachedQuery, AskProductName);
  benchmark::RegisterBenchmark("cached_query/GetDeviceField(computerModel)", BM_CachedQuery,
                               AskComputerModel);
  // The synthetic table's answers, as the cached queries give them.
  benchmark::RegisterBenchmark("copy_answer/GetDeviceVendor", BM_CopyAnswer, "Kestrel Firmware");
  benchmark::RegisterBenchmark("copy_answer/GetDeviceModel", BM_CopyAnswer, "Kestrel K14");
  benchmark::RegisterBenchmark("copy_answer/GetDeviceField", BM_CopyAnswer, "Kestrel K14");
  benchmark::RegisterBenchmark("copy_answer/GetDeviceField(computerModel)", BM_CopyAnswer,
                               "Kestrel K14");
  benchmark::RegisterBenchmark("table_field/GetDeviceField", BM_TableField, "systemProductName");
  benchmark::RegisterBenchmark("table_field/GetDeviceField(computerModel)", BM_TableField,
                               "computerModel");
  benchmark::RegisterBenchmark("name_then_copy/GetDeviceField", BM_MeasureNameThenCopy,
                               "systemProductName", "Kestrel K14");
  benchmark::RegisterBenchmark("name_then_copy/GetDeviceField(computerModel)",
                               BM_MeasureNameThenCopy, "computerModel", "Kestrel K14");
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // The ratios can be printed only after the run, which is what fills the reporter's times.
  reporter.PrintRatios("construct", "limit", order);
  reporter.PrintRatios("first_query", "bare_read", order);
  reporter.PrintRatios("first_identity", "first_query", order);
  reporter.PrintRatios("id_files_query", "bare_id_read", order);
  reporter.PrintRatios("cached_query", "copy_answer", order);
  reporter.PrintRatios("cached_query", "name_then_copy", order);
  reporter.PrintRatios("open_table", "construct", order);
  reporter.PrintRatios("table_field", "cached_query", order);
  varnet::bench::RemoveFirstQueryFolders();
  benchmark::Shutdown();
  return 0;
}
