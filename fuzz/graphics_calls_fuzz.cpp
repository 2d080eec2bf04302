// The public graphics functions called in fuzzed order with fuzzed arguments on the headless
// device. Promises checked after every call: with clipping on, nothing outside the viewport
// changes; every page holds only palette indices 0-15; getpixel returns one; image blocks fit in
// imagesize bytes. ASan watches the pages' bounds.
#include <rasterlab/graphics.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "device/device.h"
#include "fuzz_input.h"
#include "fuzz_target.h"

namespace {

using rasterlab::device::Device;
using rasterlab::fuzzing::FuzzInput;

constexpr int kSpread = 800;  // coordinates mostly a little beyond the 640 x 480 screen

// Arguments in the order they are read ('c' a coordinate, 'v' any other value): a function's
// arguments are evaluated in an order the compiler picks, so they are never read in the call.
std::vector<int> take(FuzzInput& in, const char* kinds) {
  std::vector<int> a;
  for (const char* k = kinds; *k; ++k) a.push_back(*k == 'c' ? in.number(kSpread) : in.number());
  return a;
}

std::string text(FuzzInput& in) {
  std::string t = in.bytes(20);
  for (char& c : t) {
    if (c == '\0') c = ' ';
  }
  return t;
}

std::vector<int> points(FuzzInput& in, int count) {
  std::vector<int> xy(static_cast<std::size_t>(2 * count));
  for (int& v : xy) v = in.number(kSpread);
  return xy;
}

// Returns false for calls that may rightly change the whole page (clearing it, changing pages).
bool call_one(FuzzInput& in) {
  switch (in.below(36)) {
    case 0: setcolor(in.number()); break;
    case 1: setbkcolor(in.number()); break;
    case 2: {
      const auto a = take(in, "vv");
      setpalette(a[0], a[1]);
      break;
    }
    case 3: {
      const int style = in.number();
      const unsigned pattern = in.word();
      setlinestyle(style, pattern, in.number());
      break;
    }
    case 4: {
      const auto a = take(in, "vv");
      setfillstyle(a[0], a[1]);
      break;
    }
    case 5: {
      char pattern[8];
      for (char& row : pattern) row = static_cast<char>(in.byte());
      setfillpattern(pattern, in.number());
      break;
    }
    case 6: {
      const auto a = take(in, "vv");
      setaspectratio(a[0], a[1]);
      break;
    }
    case 7: setwritemode(in.number()); break;
    case 8: {
      const auto a = take(in, "cc");
      moveto(a[0], a[1]);
      break;
    }
    case 9: {
      const auto a = take(in, "cc");
      lineto(a[0], a[1]);
      break;
    }
    case 10: {
      const auto a = take(in, "cc");
      linerel(a[0], a[1]);
      break;
    }
    case 11: {
      const auto a = take(in, "cccc");
      line(a[0], a[1], a[2], a[3]);
      break;
    }
    case 12: {
      const auto a = take(in, "cccc");
      rectangle(a[0], a[1], a[2], a[3]);
      break;
    }
    case 13: {
      const int count = static_cast<int>(in.below(10));
      const std::vector<int> xy = points(in, count);
      drawpoly(count, xy.data());
      break;
    }
    case 14: {
      const int count = static_cast<int>(in.below(10));
      const std::vector<int> xy = points(in, count);
      fillpoly(count, xy.data());
      break;
    }
    case 15: {
      const auto a = take(in, "ccc");
      circle(a[0], a[1], a[2]);
      break;
    }
    case 16: {
      const auto a = take(in, "ccvvc");
      arc(a[0], a[1], a[2], a[3], a[4]);
      break;
    }
    case 17: {
      const auto a = take(in, "ccvvcc");
      ellipse(a[0], a[1], a[2], a[3], a[4], a[5]);
      break;
    }
    case 18: {
      const auto a = take(in, "cccc");
      bar(a[0], a[1], a[2], a[3]);
      break;
    }
    case 19: {
      const auto a = take(in, "cccccv");
      bar3d(a[0], a[1], a[2], a[3], a[4], a[5]);
      break;
    }
    case 20: {
      const auto a = take(in, "cccc");
      fillellipse(a[0], a[1], a[2], a[3]);
      break;
    }
    case 21: {
      const auto a = take(in, "ccvvc");
      pieslice(a[0], a[1], a[2], a[3], a[4]);
      break;
    }
    case 22: {
      const auto a = take(in, "ccvvcc");
      sector(a[0], a[1], a[2], a[3], a[4], a[5]);
      break;
    }
    case 23: {
      const auto a = take(in, "ccv");
      floodfill(a[0], a[1], a[2]);
      break;
    }
    case 24: {
      const auto a = take(in, "ccv");
      putpixel(a[0], a[1], a[2]);
      break;
    }
    case 25: {
      const auto a = take(in, "cc");
      if (getpixel(a[0], a[1]) > 15) fuzz_failure("getpixel gave no palette index", "");
      break;
    }
    case 26: {
      const auto a = take(in, "ccccv");
      setviewport(a[0], a[1], a[2], a[3], a[4]);
      break;
    }
    case 27: clearviewport(); break;
    case 28: setactivepage(in.number()); return false;
    case 29: setvisualpage(in.number()); break;
    case 30: {
      const auto a = take(in, "vvv");
      settextstyle(a[0], a[1], a[2]);
      break;
    }
    case 31: {
      const auto a = take(in, "vv");
      settextjustify(a[0], a[1]);
      break;
    }
    case 32: {
      const auto a = take(in, "cc");
      const int x = a[0], y = a[1];
      const std::string t = text(in);
      outtextxy(x, y, t.c_str());
      textwidth(t.c_str());
      textheight(t.c_str());
      break;
    }
    case 33: outtext(text(in).c_str()); break;
    case 34: {
      const auto a = take(in, "cccc");
      const int l = a[0], t = a[1], r = a[2], b = a[3];
      const unsigned size = imagesize(l, t, r, b);
      if (size == 0 || size > (1u << 20)) break;
      std::vector<unsigned char> block(size + 1, 0x5A);
      getimage(l, t, r, b, block.data());
      if (block[size] != 0x5A) fuzz_failure("getimage wrote past imagesize bytes", "");
      const auto at = take(in, "ccv");
      putimage(at[0], at[1], block.data(), at[2]);
      break;
    }
    default: cleardevice(); return false;
  }
  return true;
}

// The active page as it was before the current call, in one buffer kept for the whole run.
std::vector<std::uint8_t>& saved_pixels() {
  static std::vector<std::uint8_t> pixels;
  return pixels;
}

// True when one of the n bytes at p is no palette index 0-15: eight bytes at a time, since it
// runs over the whole page after every call.
FUZZ_CHECKER bool holds_non_index(const std::uint8_t* p, std::size_t n) {
  std::uint64_t bits = 0;
  const std::uint8_t* const end = p + n;
  for (; end - p >= 8; p += 8) {
    std::uint64_t word;
    std::memcpy(&word, p, 8);
    bits |= word;
  }
  for (; p != end; ++p) bits |= *p;
  return (bits & 0xF0F0F0F0F0F0F0F0u) != 0;
}

// The first pixel of row y in [from, to) that differs from the saved page, or to.
FUZZ_CHECKER int first_change(const rasterlab::raster::Page& page, int y, int from, int to) {
  const std::uint8_t* now = page.row(y);
  const std::uint8_t* was = saved_pixels().data() + static_cast<std::size_t>(y) * page.width;
  if (from >= to || std::memcmp(now + from, was + from, static_cast<std::size_t>(to - from)) == 0) return to;
  while (now[from] == was[from]) ++from;
  return from;
}

FUZZ_CHECKER void check_page(const rasterlab::raster::Page& after, int call) {
  if (holds_non_index(after.pixels.data(), after.pixels.size())) {
    fuzz_failure("a page holds a value that is no palette index", "");
  }
  const auto& viewport = Device::get().screen().state().viewport;
  if (!viewport.clip) return;
  // Outside the viewport: whole rows above and below it, and the parts of its rows beside it.
  const int left = std::clamp(viewport.left, 0, after.width);
  const int right = std::clamp(viewport.right + 1, left, after.width);
  for (int y = 0; y < after.height; ++y) {
    int x = after.width;
    if (y < viewport.top || y > viewport.bottom) {
      x = first_change(after, y, 0, after.width);
    } else if (const int beside = first_change(after, y, 0, left); beside < left) {
      x = beside;
    } else {
      x = first_change(after, y, right, after.width);
    }
    if (x < after.width) {
      const std::string where = "pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                                ") outside the viewport changed, call " + std::to_string(call);
      fuzz_failure("drawing with clipping on wrote outside the viewport", where.c_str());
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = [] {
    setenv("RASTERLAB_DISPLAY", "headless", 1);
    setenv("RASTERLAB_KEYS", "", 1);
    unsetenv("RASTERLAB_SNAPSHOTS");
    Device::get().keep_running_without_keys();
    return true;
  }();
  (void)ready;
  FuzzInput in(data, size);
  int driver = VGA, mode = in.below(2) == 0 ? VGAHI : VGAMED;
  initgraph(&driver, &mode, "");
  if (graphresult() != grOk) fuzz_failure("initgraph failed on the headless device", "");
  for (int call = 0; call < 24 && !in.empty(); ++call) {
    saved_pixels() = Device::get().screen().active_page().pixels;  // a copy into the buffer already there
    const bool same_page = call_one(in);
    graphresult();
    if (same_page) check_page(Device::get().screen().active_page(), call);
  }
  closegraph();
  return 0;
}
