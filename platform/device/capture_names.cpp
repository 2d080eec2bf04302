// Finding a free numbered capture name.
#include "capture_names.h"

#include <cstdio>
#include <filesystem>

namespace rasterlab::device {

// Probes numbers upward and returns the first unused path without creating the file, so a second
// call before the caller writes gets the same name.
std::string next_capture_path(const std::string& folder, const std::string& program,
                              const std::string& extension, std::string& error) {
  std::error_code code;
  std::filesystem::create_directories(folder, code);
  if (code || !std::filesystem::is_directory(folder)) {
    error = "cannot make the folder " + folder + (code ? ": " + code.message() : "");
    return {};
  }
  // A gap is refilled: with 001 and 003 present, 002 is returned.
  for (int n = 1; n < 1000000; ++n) {
    char number[16];
    // Three digits are a minimum width: 7 becomes 007, while 1000 keeps all four.
    std::snprintf(number, sizeof number, "%03d", n);
    const std::string path = folder + "/" + program + "-" + number + "." + extension;
    if (!std::filesystem::exists(path, code)) return path;
  }
  error = "no free name left in " + folder;
  return {};
}

}  // namespace rasterlab::device
