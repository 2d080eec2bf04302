// The rain's dashes as a frame shows them: which frame phase (Num & 15) a picture was drawn at.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "raster/canvas.h"

namespace cartoon_testing {

// The rain of the cloud at (100, 50): lines at columns 100 - 5 i, each starting at row
// 50 + phase + 4 (i & 1) with the pattern 0x0457, its first bit (the highest) at the start.
// Rows 75 to 150 lie below the cloud and above the house's roof; dashes are grey, gaps blue.
inline ::testing::AssertionResult shows_rain_phase(const rasterlab::raster::Page& page, int phase) {
  constexpr std::uint16_t Pattern = 0x0457;
  for (int i = -1; i <= 1; ++i) {
    const int x = 100 - 5 * i;
    const int start = 50 + phase + 4 * (i & 1);
    for (int y = 75; y <= 150; ++y) {
      const bool dash = (Pattern >> (15 - ((y - start) & 15))) & 1;
      const int want = dash ? 7 : 1;
      if (page.at(x, y) != want) {
        return ::testing::AssertionFailure() << "rain of phase " << phase << ": pixel (" << x << ", " << y
                                             << ") is " << int(page.at(x, y)) << ", expected " << want;
      }
    }
    if (page.at(x + 1, 100) != 1) return ::testing::AssertionFailure() << "no blue between the rain lines";
  }
  return ::testing::AssertionSuccess();
}

}  // namespace cartoon_testing
