// Program paths from the build, fault reports, replay commands.
#include "programs.h"

#include <array>
#include <sstream>
#include <string_view>

namespace rasterlab::reliability {

const std::vector<ListedProgram>& listed_programs() {
  // Built on the first call, so other files may use the list while their own globals are being
  // initialised. The returned reference stays valid afterwards.
  static const std::vector<ListedProgram> all = [] {
    std::vector<ListedProgram> list;
    const auto add = [&list](const char* name, const char* statuses) {
      ListedProgram program{name, {}};
      std::istringstream numbers(statuses);
      // Reads blank-separated numbers until one fails to parse: "0 1" gives {0, 1}, and an empty
      // text leaves the set empty.
      for (int status = 0; numbers >> status;) program.statuses.insert(status);
      list.push_back(program);
    };
// The included list expands this macro once per entry. Only the name and statuses are used here;
// the other arguments are dropped.
#define RASTERLAB_PROGRAM(name, line, statuses, keys, slow, pictures, replay_every, still) \
  add(name, statuses);
#include "program_list.inc"
#undef RASTERLAB_PROGRAM
    return list;
  }();
  return all;
}

std::string program_path(const std::string& name) {
  // "name=path|name=path|..." from the build, only for the programs that exist.
  const std::string_view all = RELIABILITY_PROGRAMS;
  std::size_t start = 0;
  while (start < all.size()) {
    std::size_t end = all.find('|', start);
    // The last entry has no '|' after it. Taking the end of the text puts start past it, which
    // ends the loop.
    if (end == std::string_view::npos) end = all.size();
    const std::string_view entry = all.substr(start, end - start);
    const std::size_t eq = entry.find('=');
    // The whole name must match, so "plot" does not find "fplot". Splitting at the first '=' lets
    // a path contain one.
    if (eq != std::string_view::npos && entry.substr(0, eq) == name) {
      return std::string(entry.substr(eq + 1));
    }
    start = end + 1;
  }
  return "";
}

std::string fault_report(const std::string& output) {
  constexpr std::array<std::string_view, 5> kMarks = {
      "ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:", "Segmentation fault",
      "Assertion"};
  // Marks are tried in array order, not by position in the output, so an AddressSanitizer error
  // wins over a "runtime error:" printed before it.
  for (std::string_view mark : kMarks) {
    const std::size_t at = output.find(mark);
    if (at == std::string::npos) continue;
    const std::size_t line_start = output.rfind('\n', at);
    const std::size_t from = line_start == std::string::npos ? 0 : line_start + 1;
    // Returns the whole line around the mark, including any file name before it. Without a final
    // newline the length is huge and substr stops at the end of the output.
    return output.substr(from, output.find('\n', at) - from);
  }
  return "";
}

std::string run_problem(const testing::RunResult& run, const std::set<int>& allowed_statuses) {
  // Checked before the status, so a report counts even when the program exits with an allowed
  // status, and its text is shown instead of a bare number.
  if (const std::string report = fault_report(run.output); !report.empty()) {
    return "fault report: " + report;
  }
  if (run.status < 0) return "killed or did not end in time";
  if (!allowed_statuses.contains(run.status)) {
    return "exit status " + std::to_string(run.status) + " is not one the program documents";
  }
  return "";
}

std::string replay_command(const std::string& executable, const std::string& keys) {
  std::string quoted;
  for (char c : keys) {
    if (c == '\'') {
      // A single quote cannot be escaped inside single quotes, so this closes the string, adds an
      // escaped quote and reopens it: it's becomes 'it'\''s'.
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return "RASTERLAB_DISPLAY=headless RASTERLAB_KEYS='" + quoted + "' " + executable;
}

}  // namespace rasterlab::reliability
