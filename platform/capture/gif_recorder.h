// GIF recordings of the screen: every picture shown, held for as long as it was shown, in the
// screen's exact 16 colours. Each frame stores only the rectangle that changed, so long
// recordings of slow drawing stay small.
//
// One file holds one screen size. The first size recorded goes into the file opened; each other
// size gets a file of its own, FILE-2.gif, FILE-3.gif, ... in the order they first appear, and
// every later picture of a size goes on in its file. So a program that shows a text menu and
// graphics plots records the menus in FILE.gif and the plots in FILE-2.gif; each file shows only
// the time its screen was on view. A recording into a device or a pipe keeps its first size only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "../raster/canvas.h"
#include "png_file.h"

namespace rasterlab::capture {

class GifRecorder {
 public:
  GifRecorder();
  ~GifRecorder();
  GifRecorder(const GifRecorder&) = delete;
  GifRecorder& operator=(const GifRecorder&) = delete;

  // Starts a new recording into path; false with a reason when it cannot be written.
  bool open(const std::string& path, std::string& error);
  bool recording() const;
  const std::string& path() const { return path_; }
  // The files of the latest recording, also after close: path(), then one per further screen size.
  const std::vector<std::string>& paths() const { return paths_; }
  // The file that the recording into `first` keeps its n-th screen size in (n from 1).
  static std::string path_for(const std::string& first, int n);

  // The screen now shows this picture (palette indices 0-15), from now_ms of the program's clock.
  // A picture replaced within kShortestFrameMs is not kept: no viewer shows it for so short a time.
  void add(const raster::Page& picture, const Palette& palette, std::uint64_t now_ms);

  // Writes the last picture of each file, held at least kLastFrameMs so a looping viewer rests on
  // it, and finishes the files; false with a reason. A picture shown for less than
  // kShortestFrameMs when the recording stops, in another size than the picture before it (the
  // text screen a program returns to as it ends), is left out: the recording ends on the picture
  // before it.
  bool close(std::uint64_t now_ms, std::string& error);

  static constexpr unsigned kShortestFrameMs = 20;
  static constexpr unsigned kLastFrameMs = 1000;

 private:
  struct Writer;
  Writer* writer_for(const raster::Page& picture);
  bool keep_pending(std::uint64_t shown_ms);

  std::vector<std::unique_ptr<Writer>> writers_;  // one per screen size, in order of appearance
  std::string path_;
  std::vector<std::string> paths_;
  bool further_files_ = true;  // other sizes get files of their own (not beside a device)
  std::string error_;
  raster::Page pending_;  // the picture on the screen now, kept once it has been shown long enough
  Palette pending_palette_{};
  std::uint64_t pending_since_ = 0;
  bool has_pending_ = false;
  raster::Page before_;  // the picture before the pending one, in another size, not kept
  Palette before_palette_{};
  bool has_before_ = false;
  bool before_other_size_ = false;  // the picture shown before the pending one had another size
};

}  // namespace rasterlab::capture
