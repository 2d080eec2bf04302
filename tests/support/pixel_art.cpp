// Text-art fixtures and snapshot loading for pixel tests.
#include "pixel_art.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace rasterlab::testing {
namespace {

// Translates between text art and palette indices, and compares pages with art or with a single
// colour. Negative codes lie outside the palette: -1 for '?' matches anything and -2 marks a bad
// character. On a mismatch pixels_match builds both regions as small pages for the PNGs and uses
// art_of for the text message. The rectangle functions take inclusive corners, but all_pixels
// fails on a position off the page while count_pixels clips to the page.
int colour_of(char c) {
  if (c == '.') return 0;
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c == '?') return -1;
  ADD_FAILURE() << "bad text-art character '" << c << "'";
  return -2;
}

// Only an exact 0 gives '.'; larger values wrap to their low four bits, so 18 prints as '2' and 16
// as '0'.
char char_of(int colour) { return colour == 0 ? '.' : "0123456789abcdef"[colour & 15]; }

// Used for the failure PNGs alone, which therefore show these colours whatever palette the program
// had set.
const capture::Palette kStandard = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                    0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                    0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

void write_failure_png(const raster::Page& page, const std::string& suffix) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "pixels";
  for (char& c : name) {
    // Parameterized tests have '/' in their names, which would otherwise point into a subfolder
    // that was not created.
    if (c == '/') c = '_';
  }
  std::filesystem::create_directories("pixel_failures");
  std::string error;
  capture::write_indexed_png("pixel_failures/" + name + "." + suffix + ".png", page, kStandard, error);
}

}  // namespace

// The first row sets the width. A row of another length fails the test but is still copied as far
// as it fits, and '?' or a bad character becomes 0.
raster::Page page_from_art(const Art& rows) {
  const int h = static_cast<int>(rows.size());
  const int w = h ? static_cast<int>(rows[0].size()) : 0;
  raster::Page page(w, h);
  for (int y = 0; y < h; ++y) {
    EXPECT_EQ(static_cast<int>(rows[y].size()), w) << "ragged art row " << y;
    for (int x = 0; x < w && x < static_cast<int>(rows[y].size()); ++x) {
      page.row(y)[x] = static_cast<std::uint8_t>(std::max(0, colour_of(rows[y][x])));
    }
  }
  return page;
}

// Positions off the page become spaces, which keeps them distinct from '.', a real pixel of colour
// 0.
std::string art_of(const raster::Page& page, int x, int y, int w, int h) {
  std::string out;
  for (int r = y; r < y + h; ++r) {
    for (int c = x; c < x + w; ++c) {
      const bool inside = c >= 0 && r >= 0 && c < page.width && r < page.height;
      out += inside ? char_of(page.at(c, r)) : ' ';
    }
    out += '\n';
  }
  return out;
}

::testing::AssertionResult pixels_match(const raster::Page& page, int x, int y, const Art& expected) {
  const int h = static_cast<int>(expected.size());
  const int w = h ? static_cast<int>(expected[0].size()) : 0;
  for (int r = 0; r < h; ++r) {
    for (int c = 0; c < static_cast<int>(expected[r].size()); ++c) {
      const int want = colour_of(expected[r][c]);
      const int px = x + c, py = y + r;
      const bool inside = px >= 0 && py >= 0 && px < page.width && py < page.height;
      // -3 equals no result of colour_of, so a position off the page is a difference unless the
      // art has '?' there.
      const int got = inside ? page.at(px, py) : -3;
      if (want == -1 || got == want) continue;
      raster::Page actual(w, h), wanted(w, h);
      for (int rr = 0; rr < h; ++rr) {
        for (int cc = 0; cc < w; ++cc) {
          const int ax = x + cc, ay = y + rr;
          if (ax >= 0 && ay >= 0 && ax < page.width && ay < page.height) actual.row(rr)[cc] = page.at(ax, ay);
          // '?' has no colour of its own, so the expected picture shows it as 0.
          wanted.row(rr)[cc] = static_cast<std::uint8_t>(std::max(0, colour_of(expected[rr][cc])));
        }
      }
      write_failure_png(actual, "actual");
      write_failure_png(wanted, "expected");
      std::ostringstream expected_text;
      for (auto row : expected) expected_text << row << '\n';
      return ::testing::AssertionFailure()
             << "first difference at (" << px << ", " << py << "): expected " << want << ", got " << got
             << "\nexpected:\n" << expected_text.str() << "actual:\n" << art_of(page, x, y, w, h);
    }
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult all_pixels(const raster::Page& page, int left, int top, int right,
                                      int bottom, int colour) {
  // Both ends count: left 0 and right 7 check eight pixels per row. With right < left or bottom <
  // top nothing is checked and the result is success.
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      if (x < 0 || y < 0 || x >= page.width || y >= page.height) {
        return ::testing::AssertionFailure() << "(" << x << ", " << y << ") is off the page";
      }
      if (page.at(x, y) != colour) {
        return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << int(page.at(x, y))
                                             << ", expected " << colour;
      }
    }
  }
  return ::testing::AssertionSuccess();
}

int count_pixels(const raster::Page& page, int left, int top, int right, int bottom, int colour) {
  int n = 0;
  // Starting at 0 and stopping at the page edge keeps at() within the page; a rectangle wholly
  // outside counts 0.
  for (int y = std::max(0, top); y <= bottom && y < page.height; ++y) {
    for (int x = std::max(0, left); x <= right && x < page.width; ++x) n += page.at(x, y) == colour;
  }
  return n;
}

Snapshot load_snapshot(const std::string& path) {
  Snapshot s;
  std::string error;
  if (!capture::read_indexed_png(path, s.page, s.palette, error)) ADD_FAILURE() << error;
  return s;
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // The failure is non-fatal, so the caller goes on with an empty string.
  if (!in) ADD_FAILURE() << "cannot read " << path;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace rasterlab::testing
