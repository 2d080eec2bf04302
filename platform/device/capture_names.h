// Numbered names for the files the window's capture keys write: captures/NAME-001.png, ...
#pragma once

#include <string>

namespace rasterlab::device {

// The first path FOLDER/PROGRAM-NNN.EXTENSION (NNN from 001) that does not exist yet; the folder
// is created. Empty with a reason when the folder cannot be made.
std::string next_capture_path(const std::string& folder, const std::string& program,
                              const std::string& extension, std::string& error);

}  // namespace rasterlab::device
