// The cosine and sine of a whole number of degrees, exactly as the platform's sine and cosine
// give them for angle * pi / 180, kept for each angle once it has been asked for: a program's pie
// slices come back to the same angles frame after frame, and each pair costs a few hundred
// instructions to work out.
#pragma once

namespace rasterlab::device {

struct DegreePoint {
  double cos = 0, sin = 0;
};

DegreePoint degree_point(int angle);

}  // namespace rasterlab::device
