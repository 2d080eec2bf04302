// The page pixel under the window's pointer.
#include "lens_pointer.h"

namespace rasterlab::device {

LensTarget lens_target_at(const PictureLayout& layout, int x, int y, const LensTarget& current) {
  if (layout.screen.contains(x, y)) return LensTarget{false, x - layout.screen.left, y - layout.screen.top};
  if (layout.hidden.contains(x, y)) return LensTarget{true, x - layout.hidden.left, y - layout.hidden.top};
  return current;
}

}  // namespace rasterlab::device
