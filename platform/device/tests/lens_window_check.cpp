// For the real-window and browser tests of the lens: compares the lens in a screenshot of the
// window (or the page's canvas) with the lens that should be there, drawn from the page shown (a
// headless snapshot of the same run, or in replay the native replay's picture of that step), the
// pixels dotted as the current call's and the lines given by hand. In a line, '?' is a character
// not compared and '%' a number of any length (its digits are not compared); a line "@FILE:%" is
// the lens's "at FILE:..." line where the journal keeps the places of calls, and left out where it
// does not. On a difference it says where, and leaves the expected and the actual lens beside the
// screenshot as PPM files.
//
// Usage: lens_window_check [--dot X,Y]... SHOT.rgb SHOT_WIDTH LENS_LEFT LENS_TOP PAGE X Y LINE...
//   SHOT.rgb  the window's picture as raw 8-bit RGB, SHOT_WIDTH pixels a row
//   PAGE      an indexed PNG of the 640 x 480 page, "blank", or FILE.indices: its palette indices,
//             one byte a pixel, row by row
//   --dot     a page pixel the lens marks with a dot (in replay: one of the current call's)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "capture/png_file.h"
#include "device/device.h"
#include "device/lens_info.h"
#include "device/lens_panel.h"

namespace {

using rasterlab::device::LensGeometry;

struct Rgb {
  std::vector<unsigned char> bytes;
  int width = 0, height = 0;
  std::uint32_t at(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
    return std::uint32_t{bytes[i]} << 16 | std::uint32_t{bytes[i + 1]} << 8 | bytes[i + 2];
  }
};

void write_ppm(const std::string& path, const Rgb& picture, int left, int top, int width, int height) {
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << width << " " << height << "\n255\n";
  for (int y = top; y < top + height; ++y) {
    for (int x = left; x < left + width; ++x) {
      const std::uint32_t c = picture.at(x, y);
      out.put(static_cast<char>(c >> 16)).put(static_cast<char>(c >> 8)).put(static_cast<char>(c));
    }
  }
}

// The line with each '%' as `digits` characters that are not compared ('?').
std::string with_digits(const std::string& line, std::size_t digits) {
  std::string out;
  for (char c : line) out += c == '%' ? std::string(digits, '?') : std::string(1, c);
  return out;
}

// The lens's text cells of the lines left out of the comparison ('?'), as their top-left corners.
struct Cell {
  int left, top;
};
std::vector<Cell> skipped_cells(const LensGeometry& g, const std::vector<std::string>& lines) {
  std::vector<Cell> cells;
  const int text_top = 2 * g.margin + g.down * (g.square + g.line) + g.line;
  for (std::size_t row = 0; row < lines.size(); ++row) {
    for (std::size_t col = 0; col < lines[row].size(); ++col) {
      if (lines[row][col] == '?') {
        cells.push_back({g.margin + static_cast<int>(col) * 8, text_top + static_cast<int>(row) * 16});
      }
    }
  }
  return cells;
}

// The first difference between the expected lens and the screenshot's in rows [from, to) of the
// lens, or "".
std::string difference(const Rgb& expected, const Rgb& shot, int left, int top, const std::vector<Cell>& skipped,
                       int from, int to) {
  for (int y = from; y < to && y < expected.height; ++y) {
    for (int x = 0; x < expected.width; ++x) {
      bool skip = false;
      for (const Cell& c : skipped) skip = skip || (x >= c.left && x < c.left + 8 && y >= c.top && y < c.top + 16);
      if (skip || expected.at(x, y) == shot.at(left + x, top + y)) continue;
      char text[160];
      std::snprintf(text, sizeof text, "at (%d, %d) of the lens the window shows #%06X, expected #%06X", x, y,
                    shot.at(left + x, top + y), expected.at(x, y));
      return text;
    }
  }
  return "";
}

// The page from an indexed PNG or a file of its indices; "blank" leaves it all index 0.
bool read_page(const std::string& path, rasterlab::raster::Page& page, rasterlab::capture::Palette& palette,
               std::string& error) {
  if (path == "blank") return true;
  const std::string suffix = ".indices";
  if (path.size() <= suffix.size() || path.compare(path.size() - suffix.size(), suffix.size(), suffix) != 0) {
    return rasterlab::capture::read_indexed_png(path, page, palette, error);
  }
  std::ifstream in(path, std::ios::binary);
  const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
  if (bytes.size() != page.pixels.size()) {
    error = path + " holds " + std::to_string(bytes.size()) + " bytes, not one for each of the page's " +
            std::to_string(page.pixels.size()) + " pixels";
    return false;
  }
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto index = static_cast<std::uint8_t>(bytes[i]);
    if (index >= 16) {
      error = path + ": pixel " + std::to_string(i) + " has index " + std::to_string(index);
      return false;
    }
    page.pixels[i] = index;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace rasterlab;
  // The pixels dotted, given before the other arguments.
  std::vector<std::pair<int, int>> dots;
  while (argc >= 3 && std::string(argv[1]) == "--dot") {
    int dot_x = 0, dot_y = 0;
    char rest = 0;
    if (std::sscanf(argv[2], "%d,%d%c", &dot_x, &dot_y, &rest) != 2) {
      std::fprintf(stderr, "lens_window_check: --dot takes X,Y, not %s\n", argv[2]);
      return 2;
    }
    dots.emplace_back(dot_x, dot_y);
    argv += 2;
    argc -= 2;
  }
  if (argc < 8) {
    std::fprintf(stderr, "usage: %s [--dot X,Y]... SHOT.rgb SHOT_WIDTH LENS_LEFT LENS_TOP PAGE X Y LINE...\n", argv[0]);
    return 2;
  }
  Rgb shot;
  std::ifstream in(argv[1], std::ios::binary);
  shot.bytes.assign(std::istreambuf_iterator<char>(in), {});
  shot.width = std::atoi(argv[2]);
  shot.height = shot.width > 0 ? static_cast<int>(shot.bytes.size() / 3 / static_cast<std::size_t>(shot.width)) : 0;
  const int left = std::atoi(argv[3]), top = std::atoi(argv[4]);
  raster::Page page(640, 480);
  capture::Palette palette{};
  for (int i = 0; i < 16; ++i) palette[static_cast<std::size_t>(i)] = device::ega_rgb(device::kDefaultPalette[static_cast<std::size_t>(i)]);
  std::string error;
  if (!read_page(argv[5], page, palette, error)) {
    std::fprintf(stderr, "lens_window_check: %s\n", error.c_str());
    return 2;
  }
  const int x = std::atoi(argv[6]), y = std::atoi(argv[7]);
  // A line "@FILE:%" is the lens's "at FILE:..." where the journal keeps the places of calls.
  std::vector<std::string> given;
  for (int i = 8; i < argc; ++i) {
    const std::string line = argv[i];
    if (line.rfind('@', 0) != 0) {
      given.push_back(line);
    } else if (device::keeps_call_place<device::JournalCall>) {
      given.push_back("at " + line.substr(1));
    }
  }

  const LensGeometry g;
  // A flag for each pixel of the lens's area, row by row, as the lens marks them.
  const raster::Rect area = device::lens_area(g, x, y);
  std::vector<char> marked;
  if (!dots.empty()) {
    for (int py = area.top; py <= area.bottom; ++py) {
      for (int px = area.left; px <= area.right; ++px) {
        marked.push_back(std::find(dots.begin(), dots.end(), std::pair{px, py}) != dots.end());
      }
    }
  }
  if (left < 0 || top < 0 || left + device::lens_width(g) > shot.width || top + device::lens_height(g) > shot.height) {
    std::fprintf(stderr, "lens_window_check: the lens at (%d, %d) is not inside the %d x %d screenshot\n", left, top,
                 shot.width, shot.height);
    return 1;
  }
  // The lens drawn with the lines given, each '%' as `digits` characters not compared.
  const auto draw = [&](const std::vector<std::string>& lines) {
    raster::Page lens;
    device::draw_lens(g, page, x, y, marked, lines, lens);
    Rgb rgb{{}, lens.width, lens.height};
    for (const std::uint8_t index : lens.pixels) {
      const std::uint32_t c = index < 16 ? palette[index] : device::ega_rgb(device::kDefaultPalette[index - 16u]);
      rgb.bytes.insert(rgb.bytes.end(), {static_cast<unsigned char>(c >> 16), static_cast<unsigned char>(c >> 8),
                                         static_cast<unsigned char>(c)});
    }
    return rgb;
  };
  const auto lines_with = [&](std::size_t row, std::size_t digits) {
    std::vector<std::string> lines;
    for (std::size_t r = 0; r < given.size(); ++r) lines.push_back(with_digits(given[r], r == row ? digits : 1));
    return lines;
  };
  // The magnified pixels above the text, then each line of text on its own: a '%' in it may be a
  // number of one to seven digits.
  const int text_top = 2 * g.margin + g.down * (g.square + g.line) + g.line;
  Rgb expected = draw(lines_with(given.size(), 1));
  std::string problem = difference(expected, shot, left, top, {}, 0, text_top);
  for (int row = 0; row < g.text_lines && problem.empty(); ++row) {
    const auto r = static_cast<std::size_t>(row);
    const bool number = r < given.size() && given[r].find('%') != std::string::npos;
    for (std::size_t digits = 1; digits <= (number ? 7u : 1u); ++digits) {
      const std::vector<std::string> lines = lines_with(r, digits);
      const Rgb drawn = draw(lines);
      problem = difference(drawn, shot, left, top, skipped_cells(g, lines), text_top + 16 * row,
                           row + 1 == g.text_lines ? drawn.height : text_top + 16 * (row + 1));
      if (problem.empty()) break;
      expected = drawn;
    }
    if (!problem.empty()) problem = "line " + std::to_string(row + 1) + ": " + problem;
  }
  if (problem.empty()) return 0;
  const std::string base = std::string(argv[1]).substr(0, std::string(argv[1]).rfind('.'));
  write_ppm(base + "-expected-lens.ppm", expected, 0, 0, expected.width, expected.height);
  write_ppm(base + "-lens.ppm", shot, left, top, expected.width, expected.height);
  std::fprintf(stderr, "lens_window_check: %s (pictures in %s-*lens.ppm)\n", problem.c_str(), base.c_str());
  return 1;
}
