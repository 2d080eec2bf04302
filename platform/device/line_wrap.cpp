/*
 * Cuts text greedily from the front until the remainder fits beside its indent.
 */
#include "line_wrap.h"

#include <algorithm>

namespace rasterlab::device {

void wrap_into(const std::string& line, std::size_t columns, std::size_t least, std::vector<std::string>& lines) {
  constexpr std::size_t kIndent = 2;
  // The width must exceed the indent of 2, or room reaches 0.
  columns = std::max(columns, least);
  std::string rest = line;
  std::string indent;
  while (indent.size() + rest.size() > columns) {
    const std::size_t room = columns - indent.size();
    // A space just past a full piece counts: "abcd ef" at 4 gives "abcd".
    std::size_t cut = rest.rfind(' ', room);
    if (cut == std::string::npos || cut == 0) cut = room;
    lines.push_back(indent + rest.substr(0, cut));
    rest = rest.substr(rest[cut] == ' ' ? cut + 1 : cut);
    indent.assign(kIndent, ' ');
  }
  lines.push_back(indent + rest);
}

}  // namespace rasterlab::device
