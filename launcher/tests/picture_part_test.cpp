// A part of the comparison's picture cut out and enlarged: the right pixels, each repeated as a
// square, rows in their order.
#include "picture_part.h"

#include <gtest/gtest.h>

#include "pixel_art.h"

namespace launcher {
namespace {

using rasterlab::testing::Art;
using rasterlab::testing::page_from_art;
using rasterlab::testing::pixels_match;

// Cuts areas out of a small picture with enlarged_part and checks the result's size and pixels
// against art written by hand. The twelve source pixels all differ, so a shifted, swapped or
// repeated row or column shows up as a mismatch. Each case pairs an area and a scale with the part
// expected.
const Art kPicture = {"1234",
                      "5678",
                      "9abc"};

struct Case {
  const char* name;
  rasterlab::raster::Rect area;
  int scale;
  Art part;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class EnlargedPart : public ::testing::TestWithParam<Case> {};

TEST_P(EnlargedPart, RepeatsEachPixelOfTheArea) {
  const Case& c = GetParam();
  const rasterlab::raster::Page part = enlarged_part(page_from_art(kPicture), c.area, c.scale);
  ASSERT_EQ(part.height, static_cast<int>(c.part.size()));
  // The width comes from the first row, so a case's part must have at least one row.
  ASSERT_EQ(part.width, static_cast<int>(c.part[0].size()));
  EXPECT_TRUE(pixels_match(part, 0, 0, c.part));
}

// Areas are left, top, right, bottom with both ends included: {1, 1, 2, 1} is "67" in row 1, which
// at scale 3 becomes three rows of "666777".
INSTANTIATE_TEST_SUITE_P(
    Parts, EnlargedPart,
    ::testing::Values(Case{"TheWholePictureAtItsSize", {0, 0, 3, 2}, 1, kPicture},
                      Case{"TheWholePictureDoubled", {0, 0, 3, 2}, 2,
                           {"11223344", "11223344", "55667788", "55667788", "99aabbcc", "99aabbcc"}},
                      Case{"AMiddlePartTripled", {1, 1, 2, 1}, 3, {"666777", "666777", "666777"}},
                      Case{"TheLastColumnOfTwoRows", {3, 1, 3, 2}, 2, {"88", "88", "cc", "cc"}},
                      Case{"TheFirstPixelAtSixteenTimes", {0, 0, 0, 0}, 16, Art(16, std::string_view(
                                                                                        "1111111111111111"))}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace launcher
