// A GIF of the drawing as the journal saw it: one frame after every N pixel changes, so the order
// in which an algorithm visits pixels can be watched, independent of how fast the program ran.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "../capture/gif_recorder.h"
#include "journal.h"

namespace rasterlab::device {

class ReplayGif {
 public:
  static constexpr unsigned kFrameMs = 40;  // each frame's time in the file

  bool open(const std::string& path, std::uint64_t every, std::string& error);
  // A new graphics mode: pages of this size, blank, shown as the first frame of the mode.
  void reset(int width, int height, int pages, const capture::Palette& palette);
  // The journal's changes from the last call up to its present, applied one by one; a frame is
  // added after every `every` of them, showing the page the last one changed.
  void follow(const Journal& journal, const capture::Palette& palette);
  bool close(std::string& error);
  const std::string& path() const { return recorder_.path(); }

 private:
  capture::GifRecorder recorder_;
  std::vector<raster::Page> pages_;
  std::uint64_t every_ = 1;
  std::uint64_t followed_ = 0;  // next journal sequence number to apply
  std::uint64_t since_frame_ = 0;
  std::uint64_t clock_ms_ = 0;
  int last_page_ = 0;
  capture::Palette palette_{};
  bool pending_ = false;  // changes applied since the last frame
};

}  // namespace rasterlab::device
