// The counters the help overlay shows: pixels written, and page flips and pictures per second,
// each rate over the latest whole second.
#pragma once

#include <cstdint>

namespace rasterlab::device {

class DrawingCounters {
 public:
  void drew(std::uint64_t pixels) { pixels_written_ += pixels; }
  void flipped() { ++flips_; }
  // A picture was shown at `now` (ms): a second after the last count the rates are taken again.
  void presented(std::uint64_t now) {
    ++presents_;
    if (now - rate_since_ < 1000) return;
    flips_per_second_ = static_cast<unsigned>(flips_ * 1000 / (now - rate_since_));
    presents_per_second_ = static_cast<unsigned>(presents_ * 1000 / (now - rate_since_));
    flips_ = presents_ = 0;
    rate_since_ = now;
  }

  std::uint64_t pixels_written() const { return pixels_written_; }
  unsigned flips_per_second() const { return flips_per_second_; }
  unsigned presents_per_second() const { return presents_per_second_; }

 private:
  std::uint64_t pixels_written_ = 0;
  unsigned flips_ = 0, presents_ = 0;  // in the second that began at rate_since_
  unsigned flips_per_second_ = 0, presents_per_second_ = 0;
  std::uint64_t rate_since_ = 0;
};

}  // namespace rasterlab::device
