// How the title bar tells that the program has ended while its window stays.
#pragma once

#include <string>

namespace rasterlab::device {

// "ended with status 106; any key closes the window"
std::string end_text(int status);

}  // namespace rasterlab::device
