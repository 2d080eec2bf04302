// The programs as programs.txt lists them, for tests that go through every one of them.
#pragma once

#include <string>
#include <vector>

namespace rasterlab::testing {

// The names of programs.txt (a name, a tab, a description on each line), in its order. Throws
// std::runtime_error when the file cannot be read or a line has no name before its tab.
std::vector<std::string> program_names();

}  // namespace rasterlab::testing
