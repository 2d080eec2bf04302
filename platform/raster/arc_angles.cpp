// Angle ranges tested with cross products against the two boundary directions, never atan2.
#include "arc_angles.h"

#include <array>
#include <cmath>
#include <cstddef>

#include "unit_vector_table.h"

namespace rasterlab::raster {
namespace {

__extension__ typedef __int128 i128;

long long wrap_degrees(long long degrees) {
  const long long d = degrees % 360;
  return d < 0 ? d + 360 : d;
}

Extended from_parts(const ExtendedParts& p) {
  return maths::extended_from_parts(p.negative, p.mantissa, p.exponent);
}

}  // namespace

UnitVector unit_vector(long long degrees) {
  // Every whole degree made once: arcs ask for two of them per call.
  static const std::array<UnitVector, 360> table = [] {
    std::array<UnitVector, 360> t{};
    for (std::size_t d = 0; d < t.size(); ++d) {
      t[d] = {from_parts(kUnitVectorParts[d].x), from_parts(kUnitVectorParts[d].y)};
    }
    return t;
  }();
  return table[static_cast<std::size_t>(wrap_degrees(degrees))];
}

AngleRange::AngleRange(long long start_degrees, long long end_degrees) {
  start_degrees_ = wrap_degrees(start_degrees);
  // Differences of arbitrary 64-bit angles need more than 64 bits.
  const i128 diff = static_cast<i128>(end_degrees) - start_degrees;
  if (diff >= 360) {
    full_ = true;
    sweep_ = 360;
  } else {
    sweep_ =
        diff >= 0 ? static_cast<long long>(diff) : wrap_degrees(static_cast<long long>(diff % 360));
  }
  start_ = unit_vector(start_degrees_);
  end_ = unit_vector(start_degrees_ + sweep_);
  start_x_ = maths::to_double(start_.x);
  start_y_ = maths::to_double(start_.y);
  end_x_ = maths::to_double(end_.x);
  end_y_ = maths::to_double(end_.y);
}

bool AngleRange::contains(Extended dx, Extended dy) const {
  if (full_) return true;
  if (sweep_ == 0) return false;
  const bool from_start = after_start(dx, dy), to_end = before_end(dx, dy);
  return needs_both() ? from_start && to_end : from_start || to_end;
}

bool AngleRange::contains_degrees(long long degrees) const {
  return full_ || wrap_degrees(degrees - start_degrees_) <= sweep_;
}

}  // namespace rasterlab::raster
