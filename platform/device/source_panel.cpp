// The source panel's lines: numbered, tabs expanded, the call's own line marked with an arrow
// (code page 866 has it, as the window's font does).
#include "source_panel.h"

#include "program_sources.h"

namespace rasterlab::device {
namespace {

constexpr std::size_t kTabStop = 8;

std::string expanded(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '\t') {
      // A tab always adds at least one space: after 2 bytes it adds 6, after 8 it adds 8. The
      // count is in bytes, so a multi-byte UTF-8 character shifts the stops.
      out.append(kTabStop - out.size() % kTabStop, ' ');
    } else {
      out += c;
    }
  }
  return out;
}

std::string padded_number(unsigned number, std::size_t width) {
  std::string digits = std::to_string(number);
  // The comparison keeps the unsigned subtraction from wrapping when the number is wider than the
  // column.
  return std::string(width > digits.size() ? width - digits.size() : 0, ' ') + digits;
}

}  // namespace

std::string call_place(const JournalCall& call) {
  if (!call.file || call.line == 0) return "";
  return std::string(call.file) + ":" + std::to_string(call.line);
}

SourcePanel source_panel(const JournalCall* call, const std::string& call_text, unsigned around) {
  SourcePanel panel;
  if (!call) {
    panel.lines.push_back("before the first call: no line of the program to show");
    return panel;
  }
  const std::string place = call_place(*call);
  const std::string routine = call->routine ? std::string(" in ") + call->routine : "";
  // This return also covers a null file, so the lookup below gets a real name.
  if (place.empty()) {
    panel.lines.push_back(call_text + routine + ": drawn by no call of the program, no line to show");
    return panel;
  }
  const std::vector<SourceLine> lines = source_lines_around(call->file, call->line, around, around);
  if (lines.empty()) {
    panel.lines.push_back(place + routine + ": " + call_text + " (that source is not built into this program)");
    return panel;
  }
  panel.lines.push_back(place + routine + ": " + call_text);
  const std::size_t width = std::to_string(lines.back().number).size();
  for (const SourceLine& line : lines) {
    const bool own = line.number == call->line;
    // Taken before the push, so the size is this line's own index; the heading holds index 0.
    if (own) panel.marked = static_cast<int>(panel.lines.size());
    panel.lines.push_back((own ? "\u25BA " : "  ") + padded_number(line.number, width) + " | " + expanded(line.text));
  }
  return panel;
}

}  // namespace rasterlab::device
