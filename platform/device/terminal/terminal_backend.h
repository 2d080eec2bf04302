// The terminal backend: used when no window could be opened. Console text is echoed to standard
// output by the console itself; keys come from standard input.
#pragma once

#include <memory>

#include "../backend.h"

namespace rasterlab::device {

std::unique_ptr<Backend> make_terminal_backend();

// Gives the terminal back its echo and line editing if a key read had taken them.
// Async-signal-safe: for a signal that ends the process at once.
void restore_terminal();

}  // namespace rasterlab::device
