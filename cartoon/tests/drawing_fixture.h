// In-process drawing on the 640 x 350 two-page screen, for the figure and scene tests.
#pragma once

#include <gtest/gtest.h>
#include <rasterlab/graphics.h>

#include <sstream>
#include <string>

#include "in_process.h"
#include "raster/canvas.h"

namespace cartoon_testing {

using rasterlab::raster::Page;

class Drawing : public ::testing::Test {
 protected:
  // A fresh screen with every library setting at its default, both pages painted in Backdrop.
  void SetUp() override {
    ASSERT_EQ(rasterlab::testing::open_headless_graphics(EGA, EGAHI), grOk);
    for (int page = 1; page >= 0; --page) {
      setactivepage(page);
      paint(Backdrop);
    }
    setvisualpage(0);
  }

  static void paint(int colour) {
    setfillstyle(SOLID_FILL, colour);
    bar(0, 0, getmaxx(), getmaxy());
    setfillstyle(SOLID_FILL, 15);
  }

  // Coordinates of the routine under test become relative to (x, y); only the screen clips.
  static void origin_at(int x, int y) { setviewport(x, y, getmaxx(), getmaxy(), 0); }

  static const Page& page() { return rasterlab::testing::active_page(); }

  // Magenta: a colour none of the figures uses.
  static constexpr int Backdrop = 5;
};

// Pages 0 and 1 hold the same picture.
inline ::testing::AssertionResult same_pages(const Page& a, const Page& b) {
  if (a.width != b.width || a.height != b.height) return ::testing::AssertionFailure() << "page sizes differ";
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      if (a.at(x, y) != b.at(x, y)) {
        return ::testing::AssertionFailure() << "first difference at (" << x << ", " << y << "): "
                                             << int(a.at(x, y)) << " against " << int(b.at(x, y));
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// Both pages of the device, by index.
inline const Page& page_number(int index) {
  setactivepage(index);
  return rasterlab::testing::active_page();
}

}  // namespace cartoon_testing
