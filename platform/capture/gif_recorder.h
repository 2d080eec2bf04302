// GIF recordings of the screen: every picture shown, held for as long as it was shown, in the
// screen's exact 16 colours. Each frame stores only the rectangle that changed, so long
// recordings of slow drawing stay small.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "../raster/canvas.h"
#include "png_file.h"

namespace rasterlab::capture {

class GifRecorder {
 public:
  GifRecorder();
  ~GifRecorder();
  GifRecorder(const GifRecorder&) = delete;
  GifRecorder& operator=(const GifRecorder&) = delete;

  // Starts a new file; false with a reason when it cannot be written.
  bool open(const std::string& path, std::string& error);
  bool recording() const;
  const std::string& path() const { return path_; }

  // The screen now shows this picture (palette indices 0-15), from now_ms of the program's clock.
  // A picture replaced within kShortestFrameMs is not kept: no viewer shows it for so short a time.
  void add(const raster::Page& picture, const Palette& palette, std::uint64_t now_ms);

  // Writes the last picture, held at least kLastFrameMs so a looping viewer rests on it, and
  // finishes the file; false with a reason.
  bool close(std::uint64_t now_ms, std::string& error);

  static constexpr unsigned kShortestFrameMs = 20;
  static constexpr unsigned kLastFrameMs = 1000;

 private:
  struct Writer;
  bool write_pending(std::uint64_t until_ms);

  std::unique_ptr<Writer> writer_;
  std::string path_;
  std::string error_;
  raster::Page pending_;
  Palette pending_palette_{};
  std::uint64_t pending_since_ = 0;
  bool has_pending_ = false;
  std::uint64_t first_ms_ = 0;
  std::uint64_t written_cs_ = 0;  // centiseconds of frames written so far
};

}  // namespace rasterlab::capture
