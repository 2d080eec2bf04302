// A fixture for in-process tests of the viewer: graphics open headless, page 0 blank and shown,
// no keys waiting, and the surface of the program's start (ranges -50..50, scale 1) in the mesh.
#pragma once

#include <gtest/gtest.h>
#include <rasterlab/graphics.h>

#include "in_process.h"
#include "surfview.h"

class StartSurface : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_EQ(rasterlab::testing::open_headless_graphics(9, 1), grOk); }
  void SetUp() override {
    rasterlab::testing::drop_keys();
    setactivepage(0);
    setvisualpage(0);
    cleardevice();
    maxX = static_cast<float>(getmaxx());
    maxY = static_cast<float>(getmaxy());
    minx = miny = -50.0f;
    maxx = maxy = 50.0f;
    ax = ay = 1.0f;
    setmas();
  }
};
