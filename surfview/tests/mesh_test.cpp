// The saddle mesh, its rotation and its projection.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "surfview.h"

namespace {

// Fills the globals by hand, so no graphics mode is needed. The tests share them and some change
// them, so a test that reads the mesh calls this first. setmas comes last because it reads the
// ranges.
void start_range() {
  maxX = 639.0f;
  maxY = 349.0f;
  minx = miny = -50.0f;
  maxx = maxy = 50.0f;
  ax = ay = 1.0f;
  setmas();
}

struct Expected {
  int i, j;
  float x, y, z;
};

TEST(Mesh, StartRangeCornersAndHeights) {
  start_range();
  // The step is 100/27 = 3.7037, so index 26 lies at -50 + 26 * 3.7037 = 46.2963, and the mixed
  // corners have height (46.2963^2 - 50^2) / 33 = -10.8077 or its opposite.
  const Expected corners[] = {{0, 0, -50, -50, 0},
                              {26, 26, 46.2963f, 46.2963f, 0},
                              {0, 26, 46.2963f, -50, -10.8077f},
                              {26, 0, -50, 46.2963f, 10.8077f}};
  for (const Expected& e : corners) {
    EXPECT_NEAR(mas[e.i][e.j][0], e.x, 1e-3) << e.i << "," << e.j;
    EXPECT_NEAR(mas[e.i][e.j][1], e.y, 1e-3) << e.i << "," << e.j;
    EXPECT_NEAR(mas[e.i][e.j][2], e.z, 1e-3) << e.i << "," << e.j;
  }
  float lowest = 0, highest = 0;
  for (auto& row : mas) {
    for (auto& p : row) {
      EXPECT_NE(p[0], 0.0f);  // 27 steps of 100/27 from -50 never land on 0
      EXPECT_NE(p[1], 0.0f);
      lowest = std::min(lowest, p[2]);
      highest = std::max(highest, p[2]);
    }
  }
  // The extremes pair an edge at -50 with the coordinate nearest zero, 1.85185 in size: (2500 -
  // 3.4294) / 33 = 75.6537.
  EXPECT_NEAR(lowest, -75.6537, 1e-3);
  EXPECT_NEAR(highest, 75.6537, 1e-3);
}

TEST(Mesh, HeightSignFollowsWhichCoordinateIsLarger) {
  EXPECT_EQ(func(3, 3), 0.0f);
  EXPECT_EQ(func(-3, 3), 0.0f);
  EXPECT_GT(func(4, 3), 0.0f);
  EXPECT_LT(func(3, -4), 0.0f);
  EXPECT_FLOAT_EQ(func(33, 0), 33.0f);
}

TEST(Mesh, ScalingTheRangeScalesCoordinatesAndSquaresHeights) {
  start_range();
  // Copied before setmas overwrites the mesh.
  const float x0 = mas[3][5][0], y0 = mas[3][5][1], z0 = mas[3][5][2];
  minx = miny = -60.0f;  // one '1': 1.2 times
  maxx = maxy = 60.0f;
  setmas();
  EXPECT_NEAR(mas[3][5][0], 1.2 * x0, 1e-3);
  EXPECT_NEAR(mas[3][5][1], 1.2 * y0, 1e-3);
  EXPECT_NEAR(mas[3][5][2], 1.44 * z0, 1e-3);
}

TEST(Rotation, ZeroAngleLeavesTheMeshAsItIs) {
  start_range();
  float arr[27][27][3];
  rotate_mesh(0.0f, arr);
  for (int i = 0; i < 27; ++i) {
    for (int j = 0; j < 27; ++j) {
      // Exact equality needs a cosine of exactly 1 and a sine of exactly 0; the trip through
      // double loses nothing.
      for (int k = 0; k < 3; ++k) ASSERT_EQ(arr[i][j][k], mas[i][j][k]);
    }
  }
}

TEST(Rotation, AngleIsAbsoluteAndKeepsTheSecondCoordinate) {
  start_range();
  float once[27][27][3], again[27][27][3];
  rotate_mesh(0.7f, once);
  rotate_mesh(0.7f, again);
  EXPECT_EQ(std::memcmp(once, again, sizeof once), 0);  // nothing accumulates between calls
  for (int i = 0; i < 27; ++i) EXPECT_EQ(once[i][4][1], mas[i][4][1]);
  // A rotation keeps each point's distance from the y axis.
  EXPECT_NEAR(std::hypot(once[2][9][0], once[2][9][2]), std::hypot(mas[2][9][0], mas[2][9][2]), 1e-3);
}

TEST(Projection, TruncatedScreenPoints) {
  start_range();
  float arr[27][27][3];
  rotate_mesh(ax, arr);
  const auto column = [](const float* p) { return static_cast<int>(X(p[0], p[2])); };
  const auto row = [](const float* p) { return static_cast<int>(Y(p[1], p[2])); };
  // x turns to -50 * cos 1 = -27.015 and z to 50 * sin 1 = 42.074, giving column 319.5 - 27.015 =
  // 292.485 and row 174.5 - 27.015 - 35.404 = 112.08, both truncated.
  EXPECT_EQ(column(arr[0][0]), 292);
  EXPECT_EQ(row(arr[0][0]), 112);
  EXPECT_EQ(column(arr[26][26]), 344);
  EXPECT_EQ(row(arr[26][26]), 232);
  // With y and z zero the tilt terms vanish, leaving the centre (319.5, 174.5) before truncation.
  for (float tilt : {0.0f, 1.0f, 2.5f, -4.0f}) {
    ay = tilt;
    EXPECT_EQ(static_cast<int>(X(0, 0)), 319) << tilt;
    EXPECT_EQ(static_cast<int>(Y(0, 0)), 174) << tilt;
  }
}

}  // namespace
