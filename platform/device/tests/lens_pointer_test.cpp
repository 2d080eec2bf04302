// The page pixel the lens looks at for each place of the pointer over the window's picture: the
// screen below the band, the hidden page beside it, and nothing new over the gap, the band or
// the lens.
#include "device/lens_pointer.h"

#include <gtest/gtest.h>

#include <vector>

namespace rasterlab::device {
namespace {

TEST(LensPointer, ThePixelOfThePageUnderThePointer) {
  // A 40 x 30 screen below a band of 16 with the hidden page 8 to its right; the lens beyond.
  const PictureLayout beside{raster::Rect{0, 16, 39, 45}, raster::Rect{48, 16, 87, 45}};
  const PictureLayout alone{raster::Rect{0, 0, 39, 29}, raster::Rect{}};
  const LensTarget before{true, 7, 8};
  struct Case {
    const char* what;
    PictureLayout layout;
    int x, y;
    LensTarget expected;
  };
  const std::vector<Case> cases = {
      {"the screen's first pixel", alone, 0, 0, {false, 0, 0}},
      {"the screen's last pixel", alone, 39, 29, {false, 39, 29}},
      {"right of the screen: the lens beside it", alone, 40, 10, before},
      {"left of the picture", alone, -1, 10, before},
      {"below the screen", alone, 10, 30, before},
      {"the screen below the band", beside, 5, 16, {false, 5, 0}},
      {"the band above it", beside, 5, 15, before},
      {"the gap between the pages", beside, 44, 20, before},
      {"the hidden page's first pixel", beside, 48, 16, {true, 0, 0}},
      {"the hidden page's last pixel", beside, 87, 45, {true, 39, 29}},
      {"past the hidden page", beside, 88, 20, before},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(lens_target_at(c.layout, c.x, c.y, before), c.expected) << c.what;
  }
}

}  // namespace
}  // namespace rasterlab::device
