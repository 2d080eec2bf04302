/*
 * Keeps a registry of name and text views that register_program_source appends to, program_source
 * scans and source_lines_around cuts into numbered lines. Nothing is copied, so the registered
 * bytes must outlive every view handed out.
 */
#include "program_sources.h"

#include <utility>

namespace rasterlab::device {
namespace {

// Filled before main, read afterwards; a function's static so the order of initialisation of the
// program's files does not matter.
std::vector<std::pair<std::string_view, std::string_view>>& sources() {
  static std::vector<std::pair<std::string_view, std::string_view>> registered;
  return registered;
}

}  // namespace

std::string_view program_source(std::string_view name) {
  for (const auto& [file, text] : sources()) {
    if (file == name) return text;
  }
  return {};
}

std::vector<SourceLine> source_lines_around(std::string_view name, unsigned number, unsigned before, unsigned after) {
  std::vector<SourceLine> lines;
  const std::string_view text = program_source(name);
  if (text.empty() || number == 0) return lines;
  const unsigned first = number > before ? number - before : 1;
  const unsigned last = number + after;
  unsigned line = 1;
  std::size_t at = 0;
  bool found = false;
  while (at < text.size() && line <= last) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view row = text.substr(at, end - at);
    if (!row.empty() && row.back() == '\r') row.remove_suffix(1);
    if (line >= first) lines.push_back({line, row});
    found = found || line == number;
    // After a final newline this equals the size, so no empty extra line follows.
    at = end + 1;
    ++line;
  }
  if (!found) lines.clear();
  return lines;
}

}  // namespace rasterlab::device

namespace rasterlab::detail {

void register_program_source(const char* name, const unsigned char* text, std::size_t size) {
  device::sources().emplace_back(name, std::string_view(reinterpret_cast<const char*>(text), size));
}

}  // namespace rasterlab::detail
