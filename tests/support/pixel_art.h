// Text-art pixel fixtures: one character per palette index ('.' or '0' is 0, '1'-'9' and 'a'-'f'
// the others, '?' matches anything), compared exactly against a page.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "capture/png_file.h"
#include "raster/canvas.h"

namespace rasterlab::testing {

using Art = std::vector<std::string_view>;

raster::Page page_from_art(const Art& rows);

// The w x h region at (x, y) as text art.
std::string art_of(const raster::Page& page, int x, int y, int w, int h);

// Compares the region at (x, y) with the art. On a difference the message names the first
// differing pixel and shows both pictures; the actual and expected regions are also written as
// PNGs into the test's output folder.
::testing::AssertionResult pixels_match(const raster::Page& page, int x, int y, const Art& expected);

// Every pixel in the rectangle has the colour.
::testing::AssertionResult all_pixels(const raster::Page& page, int left, int top, int right,
                                      int bottom, int colour);

// Pixels of the colour in the rectangle.
int count_pixels(const raster::Page& page, int left, int top, int right, int bottom, int colour);

struct Snapshot {
  raster::Page page;
  capture::Palette palette{};
};

// Loads NAME.png; fails the current test (and returns an empty page) when it cannot.
Snapshot load_snapshot(const std::string& path);

std::string read_file(const std::string& path);

}  // namespace rasterlab::testing
