// Two snapshots compared in process: which pixels count as in a run, the three counts, and the
// picture's marks over the first snapshot dimmed.
#include "pixel_comparison.h"

#include <gtest/gtest.h>

#include "pixel_art.h"

namespace launcher {
namespace {

using rasterlab::testing::Art;
using rasterlab::testing::page_from_art;

struct Case {
  const char* name;
  Art first, second;
  int ink;
  PixelCounts counts;  // only first, only second, both
  // The picture: R a mark of the first run only, U of the second only, W of both; a hex digit
  // the first snapshot's own index, shown dimmed.
  Art picture;
};

int expected_index(char c) {
  switch (c) {
    case 'R': return kOnlyFirstIndex;
    case 'U': return kOnlySecondIndex;
    case 'W': return kBothIndex;
    default: return c <= '9' ? c - '0' : c - 'a' + 10;
  }
}

class SnapshotComparison : public ::testing::TestWithParam<Case> {};

TEST_P(SnapshotComparison, CountsAndMarksEachPixel) {
  const Case& c = GetParam();
  rasterlab::capture::Palette palette{};
  const Comparison result = compare_snapshots(page_from_art(c.first), palette, page_from_art(c.second), InRun{c.ink});
  EXPECT_EQ(result.counts.only_first, c.counts.only_first);
  EXPECT_EQ(result.counts.only_second, c.counts.only_second);
  EXPECT_EQ(result.counts.both, c.counts.both);
  ASSERT_EQ(result.picture.height, static_cast<int>(c.picture.size()));
  for (int y = 0; y < result.picture.height; ++y) {
    ASSERT_EQ(result.picture.width, static_cast<int>(c.picture[y].size()));
    for (int x = 0; x < result.picture.width; ++x) {
      EXPECT_EQ(result.picture.at(x, y), expected_index(c.picture[y][x])) << "pixel (" << x << ", " << y << ")";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Pixels, SnapshotComparison,
    ::testing::Values(
        Case{"IdenticalSnapshotsHaveNothingInOneRunOnly", {"0120"}, {"0120"}, -1, {0, 0, 2}, {"0WW0"}},
        // Without an ink any index but the background's counts: two colours on one pixel are both.
        Case{"OtherColoursOnTheSamePixelsAreInBoth", {"0300"}, {"0500"}, -1, {0, 0, 1}, {"0W00"}},
        Case{"EachRunsOwnPixels", {"1100"}, {"0110"}, -1, {1, 1, 1}, {"RWU0"}},
        Case{"RowsKeepTheirPlaces", {"10", "00", "07"}, {"00", "01", "07"}, -1, {1, 1, 1}, {"R0", "0U", "0W"}},
        // With an ink only that index counts: the white f is in neither run and stays itself, dimmed.
        Case{"AnInkCountsItsIndexOnly", {"4f40"}, {"0f44"}, 4, {1, 1, 1}, {"RfWU"}},
        Case{"InkZeroCountsTheBackground", {"0012"}, {"0102"}, 0, {1, 1, 1}, {"WRU2"}},
        Case{"NothingInEitherRun", {"000", "000"}, {"000", "000"}, -1, {0, 0, 0}, {"000", "000"}}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(ComparisonPicture, PaletteIsTheFirstSnapshotsDimmedThenTheThreeMarks) {
  rasterlab::capture::Palette palette{};
  palette[0] = 0x000000;
  palette[1] = 0xFFFFFF;
  palette[2] = 0xAA5500;
  palette[15] = 0x5555FF;
  const Comparison result = compare_snapshots(page_from_art({"0"}), palette, page_from_art({"0"}), InRun{});
  ASSERT_EQ(result.palette.size(), 19u);
  // A quarter of each channel, rounded down: 0xFF / 4 = 0x3F, 0xAA / 4 = 0x2A, 0x55 / 4 = 0x15.
  EXPECT_EQ(result.palette[0], 0x000000u);
  EXPECT_EQ(result.palette[1], 0x3F3F3Fu);
  EXPECT_EQ(result.palette[2], 0x2A1500u);
  EXPECT_EQ(result.palette[15], 0x15153Fu);
  EXPECT_EQ(result.palette[kOnlyFirstIndex], 0xFF4040u);
  EXPECT_EQ(result.palette[kOnlySecondIndex], 0x40C0FFu);
  EXPECT_EQ(result.palette[kBothIndex], 0xFFFFFFu);
}

}  // namespace
}  // namespace launcher
