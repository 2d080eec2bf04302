// Slow motion: drawing paced by the pixels it writes, so that a fill or a rasterised segment can
// be watched. A rate of 0 is full speed, the default.
#pragma once

#include <cstdint>
#include <string>

namespace rasterlab::device {

// The rates Ctrl+F11 and Ctrl+F12 step through, in pixels per second; 0 (full speed) is above
// the fastest.
std::uint32_t slower_rate(std::uint32_t rate);
std::uint32_t faster_rate(std::uint32_t rate);

// "full speed", "2000 px/s", ...
std::string rate_text(std::uint32_t rate);

// Turns pixels written into time owed: the drawing waits once it owes a presentation interval.
class Pacer {
 public:
  void set_rate(std::uint32_t pixels_per_second);
  std::uint32_t rate() const { return rate_; }
  // Adds one drawing operation that wrote `pixels`; returns the milliseconds to wait now (0 while
  // less than `interval_ms` is owed). One operation costs at most a quarter of a second, so that
  // clearing the screen does not take minutes.
  unsigned add(std::uint64_t pixels, unsigned interval_ms);

 private:
  std::uint32_t rate_ = 0;
  double owed_ms_ = 0;
};

}  // namespace rasterlab::device
