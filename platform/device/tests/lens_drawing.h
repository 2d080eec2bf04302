// Small journaled drawings for the lens's tests: pages drawn the way the public calls draw them,
// each call journaled as they journal it, so that every change's number is known by hand.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "device/journal.h"
#include "raster/canvas.h"

namespace rasterlab::device::lens_testing {

class Drawing {
 public:
  Drawing(int width, int height, int page_count, std::uint64_t changes = 1000)
      : journal(changes, Journal::kDefaultCalls, Journal::kDefaultRuns), pages(static_cast<std::size_t>(page_count)) {
    for (raster::Page& page : pages) page = raster::Page(width, height);
    journal.reset(width, height, page_count);
  }

  // A bar of one index, recorded row by row, each run of one old index a run of changes.
  void bar(int left, int top, int right, int bottom, int colour, int page = 0, const char* routine = "Demo") {
    raster::Page& p = pages[static_cast<std::size_t>(page)];
    for (int y = top; y <= bottom; ++y) {
      for (int x = left; x <= right; ++x) p.row(y)[x] = static_cast<std::uint8_t>(colour);
    }
    journal.begin("bar", {left, top, right, bottom}, page, p, routine);
    journal.solid(left, top, right, bottom, static_cast<std::uint8_t>(colour));
    journal.end();
  }
  void putpixel(int x, int y, int colour, int page = 0, const char* routine = nullptr) {
    raster::Page& p = pages[static_cast<std::size_t>(page)];
    p.row(y)[x] = static_cast<std::uint8_t>(colour);
    journal.begin("putpixel", {x, y, colour}, page, p, routine);
    journal.pixel(x, y);
    journal.end();
  }

  Journal journal;
  std::vector<raster::Page> pages;
};

}  // namespace rasterlab::device::lens_testing
