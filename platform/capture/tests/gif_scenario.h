// One recording, written by whichever GIF encoding the recorder is built with: the browser
// build's own (capture/own_gif) must write giflib's bytes for it.
#pragma once

#include <string>

namespace rasterlab::capture {

// Records the scenario into path; false with a reason.
bool record_scenario(const std::string& path, std::string& error);

}  // namespace rasterlab::capture
