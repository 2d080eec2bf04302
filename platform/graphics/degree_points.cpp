// Angles within a few turns of zero are kept; any other is worked out each time.
#include "degree_points.h"

#include <rasterlab/maths.h>

#include <array>

namespace rasterlab::device {
namespace {

constexpr int kKeptTurns = 3;  // angles from -3 to 3 turns
constexpr int kKept = 360 * kKeptTurns;

DegreePoint worked_out(int angle) {
  const double a = angle * 3.141592653589793 / 180.0;
  return {rasterlab::cos(a), rasterlab::sin(a)};
}

struct Kept {
  std::array<DegreePoint, 2 * kKept + 1> points;
  std::array<bool, 2 * kKept + 1> known{};
};

}  // namespace

DegreePoint degree_point(int angle) {
  if (angle < -kKept || angle > kKept) return worked_out(angle);
  static Kept kept;
  const auto i = static_cast<std::size_t>(angle + kKept);
  if (!kept.known[i]) {
    kept.points[i] = worked_out(angle);
    kept.known[i] = true;
  }
  return kept.points[i];
}

}  // namespace rasterlab::device
