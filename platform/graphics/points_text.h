// The text the journal keeps for the points of a polygon: "{10, 20, 30, 40}".
#pragma once

#include <string>

namespace rasterlab::device {

inline std::string points_text(int numpoints, const int* polypoints) {
  std::string text = "{";
  for (int i = 0; i < 2 * numpoints; ++i) text += (i ? ", " : "") + std::to_string(polypoints[i]);
  return text + "}";
}

}  // namespace rasterlab::device
