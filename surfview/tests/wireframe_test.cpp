// The wireframe as draw puts it on the page: each segment between the truncated projections of two
// neighbouring mesh points, whatever angles came before.
#include <gtest/gtest.h>
#include <rasterlab/graphics.h>

#include <vector>

#include "in_process.h"
#include "start_surface.h"
#include "surfview.h"

namespace {

class Wireframe : public StartSurface {};

std::vector<std::uint8_t> page_pixels() { return rasterlab::testing::active_page().pixels; }

// The picture drawn point by point: every segment of every row and column from X and Y of its two
// ends, with no sharing of anything between points.
std::vector<std::uint8_t> drawn_point_by_point(const float arr[27][27][3], int color) {
  cleardevice();
  setcolor(color);
  const auto column = [&](int i, int j) { return static_cast<int>(X(arr[i][j][0], arr[i][j][2])); };
  const auto row = [&](int i, int j) { return static_cast<int>(Y(arr[i][j][1], arr[i][j][2])); };
  for (int a = 0; a < 27; ++a) {
    for (int b = 1; b < 27; ++b) {
      line(column(a, b - 1), row(a, b - 1), column(a, b), row(a, b));
      line(column(b - 1, a), row(b - 1, a), column(b, a), row(b, a));
    }
  }
  return page_pixels();
}

std::vector<std::uint8_t> drawn_by_draw(float arr[27][27][3], int color) {
  cleardevice();
  draw(arr, color);
  return page_pixels();
}

TEST_F(Wireframe, StartPictureEndsAtTheLastCornerWithTheFirstCornerLit) {
  // The corners as the projection test works them out: (0, 0) at (292, 112), (26, 26) at
  // (344, 232); the last segment drawn is the last column's, ending at (26, 26).
  float arr[27][27][3];
  rotate_mesh(ax, arr);
  draw(arr, 14);
  EXPECT_EQ(getx(), 344);
  EXPECT_EQ(gety(), 232);
  EXPECT_EQ(getpixel(292, 112), 14u);
  EXPECT_EQ(getpixel(344, 232), 14u);
}

TEST_F(Wireframe, EveryRedrawEqualsTheSegmentsFromItsOwnAngles) {
  // Tilts and turns change between redraws as the arrow keys change them; a redraw must not keep
  // anything of the angles of the one before.
  struct Angles {
    float turn, tilt;
  };
  const Angles sequence[] = {{1.0f, 1.0f},   {1.07f, 1.0f}, {1.07f, 1.07f}, {-2.3f, 0.0f},
                             {-2.3f, 3.1f},  {5.9f, -1.4f}, {0.0f, 2.2f},   {1.0f, 1.0f}};
  for (const Angles& angles : sequence) {
    ay = angles.tilt;
    float arr[27][27][3];
    rotate_mesh(angles.turn, arr);
    const auto expected = drawn_point_by_point(arr, 14);
    const auto actual = drawn_by_draw(arr, 14);
    EXPECT_EQ(actual, expected) << "turn " << angles.turn << ", tilt " << angles.tilt;
    int lit = 0;
    for (std::uint8_t v : actual) lit += v == 14;
    EXPECT_GT(lit, 1000) << "turn " << angles.turn << ", tilt " << angles.tilt;
  }
}

TEST_F(Wireframe, ManyRedrawsAtOtherAnglesLeaveTheStartPictureUnchanged) {
  float arr[27][27][3];
  rotate_mesh(ax, arr);
  const auto start = drawn_by_draw(arr, 14);
  for (int k = 0; k < 70; ++k) {
    ax = static_cast<float>(ax + 0.07);
    ay = static_cast<float>(ay - 0.07);
    rotor(ax, 14);
  }
  ax = ay = 1.0f;
  rotate_mesh(ax, arr);
  EXPECT_EQ(drawn_by_draw(arr, 14), start);
  EXPECT_EQ(drawn_point_by_point(arr, 14), start);
}

}  // namespace
