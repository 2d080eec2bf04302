// How far back the journal reaches, in words for the help's counters and replay's lines:
// "last 1,234,567 changes (calls 1,203-9,876), 12.0 of 128 MB".
#pragma once

#include <cstdint>
#include <string>

#include "journal.h"

namespace rasterlab::device {

// 1234567 as "1,234,567".
std::string grouped(std::uint64_t value);
std::string journal_reach(const Journal& journal);

}  // namespace rasterlab::device
