// The terminal backend: used when no window could be opened. Console text is echoed to standard
// output by the console itself; keys come from standard input.
#pragma once

#include <memory>

#include "../backend.h"

namespace rasterlab::device {

std::unique_ptr<Backend> make_terminal_backend();

}  // namespace rasterlab::device
