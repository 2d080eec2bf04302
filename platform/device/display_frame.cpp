// Composition of the window's picture: screen, hidden page and help overlay.
#include "display_frame.h"

#include <algorithm>
#include <cstring>

#include "../text/cp866.h"
#include "../text/text_render.h"

namespace rasterlab::device {
namespace {

constexpr std::uint8_t kFixed = kScreenColours;  // fixed colour i is index 16 + i
constexpr std::uint8_t kGapColour = kFixed + 8;  // dark grey
constexpr std::uint8_t kHelpText = kFixed + 15, kHelpBackground = kFixed + 1;  // white on blue
constexpr int kCellHeight = 16;

void copy_rows(const std::uint8_t* from, int width, int height, raster::Page& out, int left) {
  const int rows = std::min(height, out.height);
  for (int y = 0; y < rows; ++y) std::memcpy(out.row(y) + left, from + static_cast<std::size_t>(y) * width, static_cast<std::size_t>(width));
}

// A blue box with the lines in white, centred on the screen part of the picture.
void draw_help(const std::vector<std::string>& lines, int screen_width, raster::Page& out) {
  std::vector<std::string> codes;
  std::size_t columns = 0;
  for (const std::string& line : lines) {
    codes.push_back(text::utf8_to_cp866(line));
    columns = std::max(columns, codes.back().size());
  }
  const int width = static_cast<int>(columns + 2) * 8;
  const int height = static_cast<int>(codes.size() + 2) * kCellHeight;
  const int left = std::max(0, (screen_width - width) / 2);
  const int top = std::max(0, (out.height - height) / 2);
  const raster::Canvas canvas{&out, 0, 0, raster::Rect{0, 0, out.width - 1, out.height - 1}};
  for (std::size_t row = 0; row < codes.size() + 2; ++row) {
    const std::string* line = row >= 1 && row <= codes.size() ? &codes[row - 1] : nullptr;
    for (std::size_t col = 0; col < columns + 2; ++col) {
      const bool inside = line && col >= 1 && col - 1 < line->size();
      const auto code = inside ? static_cast<std::uint8_t>((*line)[col - 1]) : std::uint8_t{' '};
      text::draw_cell(canvas, kCellHeight, left + static_cast<long long>(col) * 8,
                      top + static_cast<long long>(row) * kCellHeight, code, kHelpText,
                      kHelpBackground);
    }
  }
}

// Lines in white on blue across the bottom of the screen part, long ones cut at its edge.
void draw_footer(const std::vector<std::string>& lines, int screen_width, raster::Page& out) {
  const raster::Canvas canvas{&out, 0, 0, raster::Rect{0, 0, screen_width - 1, out.height - 1}};
  const int columns = screen_width / 8;
  int top = out.height - static_cast<int>(lines.size()) * kCellHeight;
  for (const std::string& line : lines) {
    const std::string codes = text::utf8_to_cp866(line);
    for (int col = 0; col < columns; ++col) {
      const auto code = col < static_cast<int>(codes.size()) ? static_cast<std::uint8_t>(codes[static_cast<std::size_t>(col)])
                                                             : std::uint8_t{' '};
      text::draw_cell(canvas, kCellHeight, 8LL * col, top, code, kHelpText, kHelpBackground);
    }
    top += kCellHeight;
  }
}

// A cross around the pixel, its arms in the fixed yellow, the pixel itself left to be seen.
void draw_marker(int x, int y, int screen_width, raster::Page& out) {
  constexpr std::uint8_t kMarker = kFixed + 14;
  constexpr int kArm = 6;
  for (int d = 2; d <= kArm; ++d) {
    const int points[4][2] = {{x - d, y}, {x + d, y}, {x, y - d}, {x, y + d}};
    for (const auto& p : points) {
      if (p[0] >= 0 && p[0] < screen_width && p[1] >= 0 && p[1] < out.height) out.row(p[1])[p[0]] = kMarker;
    }
  }
}

}  // namespace

Frame compose_display(const Frame& screen, const DisplayExtras& extras, raster::Page& out) {
  const bool beside = extras.hidden && extras.hidden->width > 0;
  const int width = beside ? screen.width + kPageGap + extras.hidden->width : screen.width;
  const int height = beside ? std::max(screen.height, extras.hidden->height) : screen.height;
  if (out.width != width || out.height != height) out = raster::Page(width, height);
  std::fill(out.pixels.begin(), out.pixels.end(), kGapColour);
  copy_rows(screen.pixels, screen.width, screen.height, out, 0);
  if (beside) {
    copy_rows(extras.hidden->pixels.data(), extras.hidden->width, extras.hidden->height, out,
              screen.width + kPageGap);
  }
  if (extras.marker_x >= 0) draw_marker(extras.marker_x, extras.marker_y, screen.width, out);
  if (!extras.footer.empty()) draw_footer(extras.footer, screen.width, out);
  if (!extras.help.empty()) draw_help(extras.help, screen.width, out);
  Frame shown = screen;
  shown.pixels = out.pixels.data();
  shown.width = width;
  shown.height = height;
  return shown;
}

}  // namespace rasterlab::device
