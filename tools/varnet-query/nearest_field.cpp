#include "tools/varnet-query/nearest_field.h"

#include <cstddef>
#include <vector>

#include "api/field_names.h"

namespace varnet::tool {
namespace {

constexpr std::size_t kLongestName = 64;  // as the Python binding's
constexpr double kCloseEnough = 0.6;      // difflib's cutoff

// ASCII letters in lower case (the names are ASCII; the ARM64 Windows tool
// has no C runtime's tolower).
std::string Lower(const std::string &text) {
  std::string lower = text;
  for (char &c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

struct Span {
  std::size_t aFrom, aTo, bFrom, bTo;
};

// The bytes of `a` and `b` that difflib's matching blocks cover: the longest
// common run in the span (the first that ends earliest in `a`, then in `b`),
// then the same on each side of it.
std::size_t MatchedBytes(const std::string &a, const std::string &b, const Span &span) {
  std::vector<std::size_t> previous(b.size() + 1, 0), current(b.size() + 1, 0);
  std::size_t bestA = span.aFrom, bestB = span.bFrom, best = 0;
  for (std::size_t i = span.aFrom; i < span.aTo; ++i) {
    for (std::size_t j = span.bFrom; j < span.bTo; ++j) {
      const std::size_t run = a[i] == b[j] ? previous[j] + 1 : 0;
      current[j + 1] = run;
      if (run > best) bestA = i + 1 - run, bestB = j + 1 - run, best = run;
    }
    previous.swap(current);
  }
  if (best == 0) return 0;
  std::size_t matched = best;
  if (span.aFrom < bestA && span.bFrom < bestB)
    matched += MatchedBytes(a, b, {span.aFrom, bestA, span.bFrom, bestB});
  if (bestA + best < span.aTo && bestB + best < span.bTo)
    matched += MatchedBytes(a, b, {bestA + best, span.aTo, bestB + best, span.bTo});
  return matched;
}

// difflib.SequenceMatcher(None, known, name).ratio().
double Similarity(const std::string &known, const std::string &name) {
  const std::size_t total = known.size() + name.size();
  if (total == 0) return 1.0;
  const std::size_t matched = MatchedBytes(known, name, {0, known.size(), 0, name.size()});
  return 2.0 * static_cast<double>(matched) / static_cast<double>(total);
}

}  // namespace

std::string NearestFieldName(const std::string &name) {
  if (name.size() > kLongestName) return {};
  const std::string lower = Lower(name);
  std::vector<std::string> known;
  for (std::size_t field = 0; field < kFieldCount; ++field) known.push_back(DeviceFieldName(field));
  for (const std::string &field : known) {
    if (Lower(field) == lower) return field;
  }
  for (const std::string &field : known) {
    if (lower.size() >= 3 && Lower(field).find(lower) != std::string::npos) return field;
  }
  // The highest similarity; between equals, the name that sorts last.
  std::string closest;
  double best = kCloseEnough;
  for (const std::string &field : known) {
    const double similarity = Similarity(Lower(field), lower);
    const bool higher = similarity > best || (similarity == best && Lower(field) > Lower(closest));
    if (similarity >= kCloseEnough && higher) best = similarity, closest = field;
  }
  return closest;
}

}  // namespace varnet::tool
