// The surface model, its rotation and projection, the wireframe and the viewer loop. Reals are
// stored in single precision and every expression is evaluated in double.
#include "surfview.h"

#include <rasterlab/console.h>
#include <rasterlab/graphics.h>
#include <rasterlab/instrument.h>
#include <rasterlab/maths.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

float mas[27][27][3];
float minx, maxx, miny, maxy;
float maxX, maxY;
float ax = 1.0f;
float ay = 1.0f;

float func(float x, float y) {
  return static_cast<float>(static_cast<double>(x) * x / 33.0 - static_cast<double>(y) * y / 33.0);
}

// Coordinates are accumulated by repeated addition; the divisor is the number of points, so the
// last row and column lie one step short of the range's end.
void setmas() {
  const float stepX = static_cast<float>((static_cast<double>(maxx) - minx) / 27);
  const float stepY = static_cast<float>((static_cast<double>(maxy) - miny) / 27);
  float y = miny;
  for (int i = 0; i < 27; ++i) {
    float x = minx;
    for (int j = 0; j < 27; ++j) {
      mas[i][j][0] = x;
      mas[i][j][1] = y;
      mas[i][j][2] = func(x, y);
      x = static_cast<float>(static_cast<double>(x) + stepX);
    }
    y = static_cast<float>(static_cast<double>(y) + stepY);
  }
}

namespace {

// The screen row of a point for a tilt whose cosine and sine are given, so that a whole redraw
// evaluates them once: the same expression, term for term, as Y.
double row_on_screen(float y, float z, double cos_ay, double sin_ay) {
  return static_cast<double>(y) * cos_ay + static_cast<double>(maxY) / 2 - static_cast<double>(z) * sin_ay;
}

}  // namespace

double X(float x, float /*z*/) { return static_cast<double>(maxX) / 2 + x; }

double Y(float y, float z) {
  return row_on_screen(y, z, rasterlab::cos(static_cast<double>(ay)), rasterlab::sin(static_cast<double>(ay)));
}

namespace {

// Pixel coordinates up to this size are passed on as they are; a segment reaching further (after
// many enlargements) is first cut to this box in real arithmetic, which moves nothing on screen.
constexpr double kReach = 1e9;

struct Point {
  double x, y;
};

bool within_reach(Point p) { return std::fabs(p.x) <= kReach && std::fabs(p.y) <= kReach; }

// A mesh point on the screen: where it projects, and its pixel when that is within reach.
struct ScreenPoint {
  Point real;
  bool near;
  int column, row;  // truncated toward zero; 0 when not near
};

// The whole mesh on the screen, each point projected once for its row and its column.
struct Projection {
  ScreenPoint at[27][27];
};

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"  // the parameter is the rotated copy, named like the mesh
void project(const float mas[27][27][3], Projection& screen) {
  const double cos_ay = rasterlab::cos(static_cast<double>(ay)), sin_ay = rasterlab::sin(static_cast<double>(ay));
  for (int i = 0; i < 27; ++i) {
    for (int j = 0; j < 27; ++j) {
      const float* point = mas[i][j];
      const Point real{X(point[0], point[2]), row_on_screen(point[1], point[2], cos_ay, sin_ay)};
      const bool near = within_reach(real);
      screen.at[i][j] = {real, near, near ? static_cast<int>(real.x) : 0, near ? static_cast<int>(real.y) : 0};
    }
  }
}
#pragma GCC diagnostic pop

// Cuts a to b to the box |x|, |y| <= kReach (Liang-Barsky); false when nothing of it is inside or
// a coordinate is not a number.
bool clip_to_reach(Point& a, Point& b) {
  if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y)) return false;
  double t0 = 0, t1 = 1;
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x + kReach, kReach - a.x, a.y + kReach, kReach - a.y};
  for (int k = 0; k < 4; ++k) {
    if (p[k] == 0) {
      if (q[k] < 0) return false;
      continue;
    }
    const double t = q[k] / p[k];
    if (p[k] < 0) {
      t0 = std::max(t0, t);
    } else {
      t1 = std::min(t1, t);
    }
    if (t0 > t1) return false;
  }
  b = {a.x + t1 * dx, a.y + t1 * dy};
  a = {a.x + t0 * dx, a.y + t0 * dy};
  return true;
}

// One polyline of 27 points: moveto the first, lineto every point (the first lineto goes to the
// point just moved to). Pixels are the projected coordinates truncated toward zero.
template <class PointAt>
void polyline(PointAt point_at) {
  const ScreenPoint* previous = &point_at(0);
  if (previous->near) moveto(previous->column, previous->row);
  for (int k = 0; k < 27; ++k) {
    const ScreenPoint& next = point_at(k);
    if (previous->near && next.near) {
      lineto(next.column, next.row);
    } else {
      Point a = previous->real, b = next.real;
      if (clip_to_reach(a, b)) {
        moveto(static_cast<int>(a.x), static_cast<int>(a.y));
        lineto(static_cast<int>(b.x), static_cast<int>(b.y));
      }
    }
    previous = &next;
  }
}

// The help texts in light green, then yellow again for the surface.
void show_texts() {
  const int column = static_cast<int>(maxX / 2.7);
  setcolor(10);
  outtextxy(column, static_cast<int>(maxY - 32), "Key \x12 \x1D for rotate.");
  outtextxy(column, static_cast<int>(maxY - 22), "Key 1,2 for change.");
  outtextxy(column, static_cast<int>(maxY - 12), "Press ESC  to exit.");
  setcolor(14);
}

}  // namespace

// 54 polylines: every row, then every column. A key typed meanwhile loses one code.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"  // the parameter is the rotated copy, named like the mesh
void draw(float mas[27][27][3], int color) {
  rasterlab::Routine here("draw");
  setcolor(color);
  Projection screen;
  project(mas, screen);
  for (int i = 0; i < 27; ++i) polyline([&](int j) -> const ScreenPoint& { return screen.at[i][j]; });
  for (int j = 0; j < 27; ++j) polyline([&](int i) -> const ScreenPoint& { return screen.at[i][j]; });
  if (kbhit()) getch();
}
#pragma GCC diagnostic pop

// The unrotated mesh turned by the whole angle about its second axis: no error accumulates.
void rotate_mesh(float angle, float arr[27][27][3]) {
  const double c = rasterlab::cos(static_cast<double>(angle)), s = rasterlab::sin(static_cast<double>(angle));
  for (int i = 0; i < 27; ++i) {
    for (int j = 0; j < 27; ++j) {
      const double x = mas[i][j][0], y = mas[i][j][1], z = mas[i][j][2];
      arr[i][j][0] = static_cast<float>(x * c + z * s);
      arr[i][j][1] = static_cast<float>(y);
      arr[i][j][2] = static_cast<float>(-x * s + z * c);
    }
  }
}

// Draws the mesh turned by the angle and loses one more waiting code.
void rotor(float angle, int color) {
  float arr[27][27][3];
  rotate_mesh(angle, arr);
  draw(arr, color);
  if (kbhit()) getch();
}

void detect() {
  int driver = 9, mode = 1;  // VGA, 640 x 350 with two pages
  initgraph(&driver, &mode, "");
  const int errorcode = graphresult();
  if (errorcode != 0) {
    rasterlab::printf("Ошибка:%s\n", grapherrormsg(errorcode));
    rasterlab::printf("Для продолжения нажмите пюбую клавишу\n");
    getch();
    std::exit(1);
  }
}

namespace {

void scale_ranges(double factor) {
  minx = static_cast<float>(minx * factor);
  miny = static_cast<float>(miny * factor);
  maxx = static_cast<float>(maxx * factor);
  maxy = static_cast<float>(maxy * factor);
}

}  // namespace

// The pages switch at the start of a pass, before its key is read: each key shows the picture the
// previous key drew, and its own picture appears at the next key.
void cycle() {
  char ch = 0;
  int frame = 0;
  rotor(ax, 14);
  show_texts();
  do {
    if (kbhit()) {
      setvisualpage(frame & 1);
      setactivepage(1 - (frame & 1));
      clearviewport();
      frame = frame + 1;
      ch = static_cast<char>(getch());
      if (ch == '1') {
        scale_ranges(1.2);
        setmas();
        rotor(ax, 14);
      }
      if (ch == '2') {
        scale_ranges(0.7);
        setmas();
        rotor(ax, 14);
      }
      if (ch == 0) {
        ch = static_cast<char>(getch());
        if (ch == 72) ay = static_cast<float>(ay + 0.07);
        if (ch == 75) ax = static_cast<float>(ax - 0.07);
        if (ch == 77) ax = static_cast<float>(ax + 0.07);
        if (ch == 80) ay = static_cast<float>(ay - 0.07);
        rotor(ax, 14);
      }
      show_texts();
    }
  } while (ch != 27);
}
