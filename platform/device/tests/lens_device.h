// The device's lens in the test's own process, as the window would show it: opened with its key,
// pointed at a pixel as the mouse would point, and read back from the picture the window gets.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "device/device.h"
#include "device/display_frame.h"

namespace rasterlab::device::lens_testing {

// Whether the journal's entries keep where in the program each call was made (file and line).
inline constexpr bool kJournalKeepsPlaces = keeps_call_place<JournalCall>;

// The lens's lines as expected: '%' in a line stands for a number, and a line "@FILE:%" for the
// line "at FILE:..." that the lens shows only where the journal keeps the places of calls.
inline ::testing::AssertionResult lines_match(const std::vector<std::string>& actual,
                                              const std::vector<std::string>& expected) {
  std::vector<std::string> wanted;
  for (const std::string& line : expected) {
    if (line.rfind('@', 0) != 0) {
      wanted.push_back(line);
    } else if (kJournalKeepsPlaces) {
      wanted.push_back("at " + line.substr(1));
    }
  }
  const auto same = [](const std::string& got, const std::string& pattern) {
    std::size_t g = 0;
    for (const char c : pattern) {
      if (c != '%') {
        if (g >= got.size() || got[g++] != c) return false;
        continue;
      }
      const std::size_t digits = g;
      while (g < got.size() && got[g] >= '0' && got[g] <= '9') ++g;
      if (g == digits) return false;
    }
    return g == got.size();
  };
  bool match = actual.size() == wanted.size();
  for (std::size_t i = 0; match && i < wanted.size(); ++i) match = same(actual[i], wanted[i]);
  if (match) return ::testing::AssertionSuccess();
  auto failure = ::testing::AssertionFailure() << "the lens says:";
  for (const std::string& line : actual) failure << "\n  " << line;
  failure << "\nexpected:";
  for (const std::string& line : wanted) failure << "\n  " << line;
  return failure;
}

// Presses the lens's key until it is where asked.
inline void place_lens(LensPlace place) {
  Device& device = Device::get();
  for (int i = 0; i < 3 && device.lens().place() != place; ++i) device.command(WindowCommand::kCycleLens);
  ASSERT_EQ(device.lens().place(), place);
}

// The window's picture once the mouse is over pixel (x, y) of it.
inline Frame point_at(int x, int y) {
  Device& device = Device::get();
  device.shown_frame();  // the layout the pointer is read against
  device.pointer_moved(x, y);
  return device.shown_frame();
}

inline std::uint8_t frame_at(const Frame& frame, int x, int y) {
  return frame.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(frame.width) + static_cast<std::size_t>(x)];
}

// Where the lens stands in the window's picture: beside it, level with the screen's top.
struct LensCorner {
  int left = 640 + kPageGap, top = 0;
};

// What the lens shows in its square of page pixel (x, y) when it looks at (cx, cy): the
// square's colour, read at its corner (a dot sits in its middle), and whether it is dotted.
struct Square {
  std::uint8_t colour;
  bool dotted;
};
inline Square square_of(const Frame& frame, LensCorner at, int cx, int cy, int x, int y) {
  const LensGeometry g;
  const raster::Rect area = lens_area(g, cx, cy);
  const int left = at.left + lens_square_left(g, x - area.left), top = at.top + lens_square_top(g, y - area.top);
  return Square{frame_at(frame, left + 1, top + 1),
                frame_at(frame, left + g.square / 2, top + g.square / 2) == kLensDotCentre};
}

// Every square of the lens holds the index of its page pixel around (x, y), off the page the
// grid's colour.
inline ::testing::AssertionResult squares_show(const Frame& frame, const raster::Page& page, int x, int y,
                                               LensCorner at = {}) {
  const LensGeometry g;
  const raster::Rect area = lens_area(g, x, y);
  for (int j = 0; j < g.down; ++j) {
    for (int i = 0; i < g.across; ++i) {
      const int px = area.left + i, py = area.top + j;
      const bool on = px >= 0 && py >= 0 && px < page.width && py < page.height;
      const std::uint8_t expected = on ? page.at(px, py) : kLensGrid;
      const std::uint8_t got = square_of(frame, at, x, y, px, py).colour;
      if (got != expected) {
        return ::testing::AssertionFailure() << "the square of (" << px << ", " << py << ") shows " << int{got}
                                             << ", the page holds " << int{expected};
      }
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace rasterlab::device::lens_testing
