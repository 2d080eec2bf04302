// Lines of text cut to a width for the lines drawn over the picture (replay's, the lens's).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace rasterlab::device {

// `line` cut into pieces of at most `columns` characters (never fewer than `least`), at spaces
// where it can be, appended to `lines`; the pieces after the first are indented by two, so that
// a call and its routine stay readable at any width.
void wrap_into(const std::string& line, std::size_t columns, std::size_t least, std::vector<std::string>& lines);

}  // namespace rasterlab::device
