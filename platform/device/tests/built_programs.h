// The programs and the rasterlab command of this build, for tests that run them whole, and a
// look at the GIF files they write.
#pragma once

#include <gif_lib.h>

#include <filesystem>
#include <string>

namespace rasterlab::testing {

// build/NAME/NAME, or build/launcher/rasterlab.
inline std::string built(const std::string& name) {
  const std::string build = RASTERLAB_BUILD_DIR;
  return name == "rasterlab" ? build + "/launcher/rasterlab" : build + "/" + name + "/" + name;
}

// The frames of a complete GIF (header, frames and trailer all read); -1 when it is not one.
inline int gif_frames(const std::string& path) {
  int error = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
  if (!gif) return -1;
  const bool read = DGifSlurp(gif) == GIF_OK;
  const int frames = gif->ImageCount;
  DGifCloseFile(gif, &error);
  return read ? frames : -1;
}

}  // namespace rasterlab::testing

#define SKIP_UNLESS_BUILT(path) \
  if (!std::filesystem::exists(path)) GTEST_SKIP() << (path) << " is not built"
