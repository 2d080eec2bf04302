// programs.txt of the source tree, read when a test asks.
#include "program_list.h"

#include <fstream>
#include <stdexcept>

namespace rasterlab::testing {

std::vector<std::string> program_names() {
  std::ifstream list(RASTERLAB_PROGRAMS_TXT);
  if (!list) throw std::runtime_error("cannot read " RASTERLAB_PROGRAMS_TXT);
  std::vector<std::string> names;
  for (std::string line; std::getline(list, line);) {
    const std::size_t tab = line.find('\t');
    // An empty line throws too, since find gives npos without a tab. For "ab", a tab and a
    // description, tab is 2 and substr(0, 2) keeps "ab".
    if (tab == 0 || tab == std::string::npos) {
      throw std::runtime_error(RASTERLAB_PROGRAMS_TXT " has a line without a name and a tab: " + line);
    }
    names.push_back(line.substr(0, tab));
  }
  return names;
}

}  // namespace rasterlab::testing
