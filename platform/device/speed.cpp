// The slow-motion rates and the pacing of drawing by its pixels.
#include "speed.h"

#include <algorithm>
#include <array>

namespace rasterlab::device {
namespace {

// Slowest first: 1-2-5 steps from 10 pixels to half a million pixels per second.
constexpr std::array<std::uint32_t, 16> kRates = {10,    20,    50,    100,    200,    500,
                                                  1000,  2000,  5000,  10000,  20000,  50000,
                                                  100000, 200000, 500000, 1000000};
constexpr unsigned kLongestOperationMs = 250;

}  // namespace

std::uint32_t slower_rate(std::uint32_t rate) {
  if (rate == 0) return kRates.back();
  // The fastest listed rate below this one (the slowest stays).
  for (auto it = kRates.rbegin(); it != kRates.rend(); ++it) {
    if (*it < rate) return *it;
  }
  return kRates.front();
}

std::uint32_t faster_rate(std::uint32_t rate) {
  if (rate == 0) return 0;
  for (std::uint32_t listed : kRates) {
    if (listed > rate) return listed;
  }
  return 0;
}

std::string rate_text(std::uint32_t rate) {
  return rate == 0 ? "full speed" : std::to_string(rate) + " px/s";
}

void Pacer::set_rate(std::uint32_t pixels_per_second) {
  rate_ = pixels_per_second;
  owed_ms_ = 0;
}

unsigned Pacer::add(std::uint64_t pixels, unsigned interval_ms) {
  if (rate_ == 0) return 0;
  const double cost = static_cast<double>(pixels) * 1000.0 / rate_;
  owed_ms_ += std::min(cost, static_cast<double>(kLongestOperationMs));
  if (owed_ms_ < interval_ms) return 0;
  const auto wait = static_cast<unsigned>(owed_ms_);
  owed_ms_ -= wait;
  return wait;
}

}  // namespace rasterlab::device
