/*
 * Turns cells into one line of CSV or TSV: PrintDelimitedLine puts each cell through the quoting
 * or escaping its separator needs, joins them and writes the finished line in one call.
 */
#include "tools/varnet-query/delimited_output.h"

namespace varnet::tool {

std::string CsvCell(const std::string &text) {
  // The empty check comes first because front() and back() need at least one character; an empty
  // cell stays unquoted.
  const bool edge = !text.empty() && (text.front() == ' ' || text.front() == '\t' ||
                                      text.back() == ' ' || text.back() == '\t');
  if (!edge && text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string cell = "\"";
  for (const char c : text) cell += c == '"' ? std::string("\"\"") : std::string(1, c);
  return cell + "\"";
}

std::string TsvCell(const std::string &text) {
  std::string cell;
  for (const char c : text) {
    switch (c) {
      case '\t':
        cell += "\\t";
        break;
      case '\n':
        cell += "\\n";
        break;
      case '\r':
        cell += "\\r";
        break;
      // Escaping the backslash as well keeps cells reversible: a tab becomes \t, but a backslash
      // followed by t becomes \\t.
      case '\\':
        cell += "\\\\";
        break;
      default:
        cell += c;
    }
  }
  return cell;
}

void PrintDelimitedLine(const std::vector<std::string> &cells, Separator separator,
                        std::FILE *out) {
  std::string line;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i != 0) line += separator == Separator::kComma ? ',' : '\t';
    line += separator == Separator::kComma ? CsvCell(cells[i]) : TsvCell(cells[i]);
  }
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), out);
}

}  // namespace varnet::tool
