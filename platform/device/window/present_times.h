// Time stamps of the window's presents, kept when RASTERLAB_WINDOW_TIMES names a file: at the
// window's close one line there gives the pictures shown a second and what a present cost (the
// upload of the frame, drawing it in the window, showing it) beside a memcpy of the
// frame as scaled in the window, measured then in the same process. Nothing is kept otherwise.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rasterlab::device {

class PresentTimes {
 public:
  // On when `file` is not empty.
  explicit PresentTimes(std::string file) : file_(std::move(file)) {}

  bool on() const { return !file_.empty(); }
  // One present: its start, when the frame was in the texture, when the renderer was given the
  // texture to draw (with SDL's batching, the drawing itself waits for the present), and its end
  // (steady ns).
  void add(std::uint64_t start, std::uint64_t uploaded, std::uint64_t drawn, std::uint64_t end);

  // What was measured and how: the renderer, the texture path, the frame and the window's
  // pixels it was scaled to.
  struct Setup {
    std::string renderer, upload;
    int frame_width = 0, frame_height = 0, output_width = 0, output_height = 0;
  };
  // Writes the line (appended, so runs can share a file); false with the reason when it cannot.
  bool write(const Setup& setup, std::string& error) const;

  static std::uint64_t now_ns();

 private:
  struct Present {
    std::uint64_t start, uploaded, drawn, end;
  };
  std::string file_;
  std::vector<Present> presents_;
};

// The median time in ns of a memcpy of so many bytes, over repeated copies between two buffers.
std::uint64_t memcpy_median_ns(std::size_t bytes);

}  // namespace rasterlab::device
