// The web backend: the page's canvas shows the screen, the page's keyboard events become key
// codes, and every wait and poll gives the browser its turn (Asyncify), so programs that block on
// the keyboard run unchanged in a browser.
#pragma once

#include <memory>

#include "../backend.h"

namespace rasterlab::device {

std::unique_ptr<Backend> make_web_backend();

}  // namespace rasterlab::device
