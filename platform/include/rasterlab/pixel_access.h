// The device's view of the active page that the inline putpixel and getpixel of graphics.h use,
// so that a single pixel costs about what a plain array access does. Programs never touch it;
// the device keeps it up to date whenever graphics mode, the active page, the viewport or
// anything that must see each write (the journal, a window or recording, slow motion, pause)
// changes.
#pragma once

#include <cstdint>

#include "call_site.h"

namespace rasterlab::detail {

struct PixelAccess {
  // Reading: the whole active page (the viewport does not hide pixels from reading), with the
  // viewport's corner as origin. Null while graphics mode is closed.
  const std::uint8_t* page = nullptr;
  unsigned width = 0, height = 0;
  int origin_x = 0, origin_y = 0;

  // Writing: the top-left pixel of the clip rectangle (the viewport when clipping is on, always
  // inside the page) and its size. Null while every write must go through the device.
  std::uint8_t* clip_corner = nullptr;
  int clip_shift_x = 0, clip_shift_y = 0;  // the viewport's corner minus the clip's corner
  unsigned clip_width = 0, clip_height = 0;
};

inline PixelAccess pixel_access;

// The full paths through the device: before initgraph, and for writes that something watches.
void putpixel_through_device(int x, int y, int color, rasterlab::CallSite site);
unsigned getpixel_through_device(int x, int y);

// One coordinate plus a shift, as an unsigned offset: offsets below the size are exactly the
// in-range coordinates, because every other value wraps to something far larger (coordinates
// are any int, shifts and sizes at most a screen).
constexpr unsigned offset_in(int coordinate, int shift) {
  return static_cast<unsigned>(coordinate) + static_cast<unsigned>(shift);
}

// Stores one palette index. A store through unsigned char may alias any object, so after each
// one the compiler would reload every field above before the next putpixel. An enumeration with
// unsigned char beneath it has the same size and representation but aliases nothing else, so a
// run of putpixel calls keeps the fields in registers. The page is read through unsigned char,
// which sees these stores.
enum class StoredIndex : unsigned char {};

inline void store_index(std::uint8_t* pixel, int index) {
  *reinterpret_cast<StoredIndex*>(pixel) = static_cast<StoredIndex>(index);
}

}  // namespace rasterlab::detail
