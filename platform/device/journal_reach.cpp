// The journal's reach: the changes and calls it keeps and the memory they take of its budget.
#include "journal_reach.h"

#include <cstdio>

namespace rasterlab::device {

std::string grouped(std::uint64_t value) {
  std::string digits = std::to_string(value), text;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes where the digits left are a multiple of three: in 1234567, before i = 1 (six
    // left) and i = 4 (three left).
    if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  return text;
}

std::string journal_reach(const Journal& journal) {
  // next() is one past the newest change, so the difference is the count kept.
  const std::uint64_t kept = journal.next() - journal.first_kept();
  std::string text = "last " + grouped(kept) + (kept == 1 ? " change" : " changes");
  if (const JournalCalls& calls = journal.calls(); !calls.empty()) {
    text += " (call" + std::string(calls.size() == 1 ? " " : "s ") + grouped(calls.front().number);
    if (calls.size() > 1) text += "-" + grouped(calls.back().number);
    text += ")";
  }
  constexpr double kMegabyte = 1 << 20;
  char memory[64];
  // A megabyte here is 1,048,576 bytes: 12,582,912 used of 134,217,728 reads "12.0 of 128 MB".
  std::snprintf(memory, sizeof memory, ", %.1f of %.0f MB", static_cast<double>(journal.bytes_used()) / kMegabyte,
                static_cast<double>(journal.byte_budget()) / kMegabyte);
  return text + memory;
}

}  // namespace rasterlab::device
