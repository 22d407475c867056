// Fields as one line per table, for spreadsheets and line tools: comma-
// separated (CSV) or tab-separated (TSV), after a header line of names.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace varnet::tool {

enum class Separator { kComma, kTab };

// One CSV cell as RFC 4180 quotes it: in double quotes, each quote doubled,
// when it holds a comma, a quote, a CR or an LF; also when it starts or ends
// with a space or a tab, which many readers would trim. Otherwise as it is.
std::string CsvCell(const std::string &text);

// One TSV cell: a tab, a line feed, a carriage return and a backslash,
// which a TSV cell cannot hold, written as \t, \n, \r and \\.
std::string TsvCell(const std::string &text);

// `cells`, each made a cell, separated, and a line feed.
void PrintDelimitedLine(const std::vector<std::string> &cells, Separator separator, std::FILE *out);

}  // namespace varnet::tool
