// Composition of the window's picture: screen, hidden page and the overlays.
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
constexpr std::uint8_t kBandText = kFixed + 15, kBandBackground = kGapColour;  // white on dark grey
constexpr int kCellHeight = 16;

// Where the screen lies in the composed picture.
struct Area {
  int left = 0, top = 0, width = 0, height = 0;
};

void copy_rows(const std::uint8_t* from, int width, int height, raster::Page& out, int left, int top) {
  const int rows = std::min(height, out.height - top);
  for (int y = 0; y < rows; ++y) {
    std::memcpy(out.row(top + y) + left, from + static_cast<std::size_t>(y) * width, static_cast<std::size_t>(width));
  }
}

// One row of `columns` cells from (x, y): the text, then blanks; nothing outside `clip`.
void draw_cells(const raster::Rect& clip, raster::Page& out, const std::string& cp866, std::size_t columns,
                long long x, long long y, int cell_height, std::uint8_t fg, std::uint8_t bg) {
  const raster::Canvas canvas{&out, 0, 0, clip};
  for (std::size_t col = 0; col < columns; ++col) {
    const auto code = col < cp866.size() ? static_cast<std::uint8_t>(cp866[col]) : std::uint8_t{' '};
    text::draw_cell(canvas, cell_height, x + static_cast<long long>(col) * 8, y, code, fg, bg);
  }
}

raster::Rect clip_of(const Area& area) {
  return raster::Rect{area.left, area.top, area.left + area.width - 1, area.top + area.height - 1};
}

// A blue box with the lines in white, centred on the screen, in the largest font that fits.
void draw_help(const std::vector<std::string>& lines, const Area& screen, raster::Page& out) {
  std::vector<std::string> codes;
  std::size_t columns = 0;
  for (const std::string& line : lines) {
    codes.push_back(text::utf8_to_cp866(line));
    columns = std::max(columns, codes.back().size());
  }
  const int cell = help_cell_height(lines.size(), screen.height);
  const int width = static_cast<int>(columns + 2) * 8;
  const int height = static_cast<int>(codes.size() + 2) * cell;
  const int left = screen.left + std::max(0, (screen.width - width) / 2);
  const int top = screen.top + std::max(0, (screen.height - height) / 2);
  const raster::Rect clip = clip_of(screen);
  for (std::size_t row = 0; row < codes.size() + 2; ++row) {
    const bool inside = row >= 1 && row <= codes.size();
    draw_cells(clip, out, inside ? " " + codes[row - 1] : std::string(), columns + 2, left,
               top + static_cast<long long>(row) * cell, cell, kHelpText, kHelpBackground);
  }
}

// Lines in white on blue across the bottom (or the top) of the screen, long ones cut at its edge.
void draw_footer(const std::vector<std::string>& lines, bool on_top, const Area& screen, raster::Page& out) {
  const auto columns = static_cast<std::size_t>(screen.width / 8);
  int top = on_top ? screen.top : screen.top + screen.height - static_cast<int>(lines.size()) * kCellHeight;
  for (const std::string& line : lines) {
    draw_cells(clip_of(screen), out, text::utf8_to_cp866(line), columns, screen.left, top, kCellHeight, kHelpText,
               kHelpBackground);
    top += kCellHeight;
  }
}

// The source lines across the edge of the screen the footer leaves free, or beside the footer when
// there they would hide the row of the change shown: white on blue, the heading in yellow, the
// marked line black on yellow. In 8 x 8 cells on a screen too low for the footer and the lines
// both at 16.
void draw_source(const SourcePanel& panel, bool footer_on_top, std::size_t footer_lines, const Area& screen,
                 raster::Page& out) {
  constexpr std::uint8_t kYellow = kFixed + 14, kBlack = kFixed;
  const auto columns = static_cast<std::size_t>(screen.width / 8);
  const auto rows = static_cast<int>(panel.lines.size());
  const int footer = static_cast<int>(footer_lines) * kCellHeight;
  const int cell = rows * kCellHeight + footer <= screen.height ? kCellHeight : 8;
  const int height = rows * cell;
  // Offsets from the screen's top of the two places: the free edge, and against the footer.
  const int free_edge = footer_on_top ? screen.height - height : 0;
  const int by_footer = footer_on_top ? footer : screen.height - footer - height;
  const bool hides = panel.clear_row >= free_edge && panel.clear_row < free_edge + height;
  int top = screen.top + (hides ? by_footer : free_edge);
  for (int row = 0; row < rows; ++row) {
    const bool marked = row == panel.marked;
    const std::uint8_t fg = marked ? kBlack : row == 0 ? kYellow : kHelpText;
    draw_cells(clip_of(screen), out, text::utf8_to_cp866(panel.lines[static_cast<std::size_t>(row)]), columns,
               screen.left, top, cell, fg, marked ? kYellow : kHelpBackground);
    top += cell;
  }
}

// One line in white on blue over the screen's top-left corner, as long as its text.
void draw_corner_label(const std::string& line, const Area& screen, raster::Page& out) {
  const std::string codes = " " + text::utf8_to_cp866(line) + " ";
  draw_cells(clip_of(screen), out, codes, codes.size(), screen.left, screen.top, kCellHeight, kHelpText,
             kHelpBackground);
}

// The band above the two pages: each page's words over its own left edge.
void draw_band(const std::string& screen_label, const std::string& hidden_label, int hidden_left, raster::Page& out) {
  const raster::Rect clip{0, 0, out.width - 1, kLabelBand - 1};
  const std::string left = text::utf8_to_cp866(screen_label), right = text::utf8_to_cp866(hidden_label);
  draw_cells(clip, out, left, left.size(), 0, 0, kCellHeight, kBandText, kBandBackground);
  draw_cells(clip, out, right, right.size(), hidden_left, 0, kCellHeight, kBandText, kBandBackground);
}

// A cross around the pixel, its arms in the fixed yellow, the pixel itself left to be seen.
void draw_marker(int x, int y, const Area& screen, raster::Page& out) {
  constexpr std::uint8_t kMarker = kFixed + 14;
  constexpr int kArm = 6;
  for (int d = 2; d <= kArm; ++d) {
    const int points[4][2] = {{x - d, y}, {x + d, y}, {x, y - d}, {x, y + d}};
    for (const auto& p : points) {
      if (p[0] >= 0 && p[0] < screen.width && p[1] >= 0 && p[1] < screen.height) {
        out.row(screen.top + p[1])[screen.left + p[0]] = kMarker;
      }
    }
  }
}

void draw_bar(const ScreenBar& bar, const Area& screen, raster::Page& out) {
  const int left = std::max(bar.left, 0), right = std::min(bar.left + bar.width, screen.width);
  const int top = std::max(bar.top, 0), bottom = std::min(bar.top + bar.height, screen.height);
  for (int y = top; y < bottom; ++y) {
    if (right > left) std::memset(out.row(screen.top + y) + screen.left + left, bar.colour, static_cast<std::size_t>(right - left));
  }
}

}  // namespace

int help_cell_height(std::size_t lines, int screen_height) {
  for (const int cell : {16, 14}) {
    if (static_cast<long long>(lines + 2) * cell <= screen_height) return cell;
  }
  return 8;  // the smallest: on a screen too small even for it the box is cut at the edge
}

Frame compose_display(const Frame& screen, const DisplayExtras& extras, raster::Page& out) {
  const bool beside = extras.hidden && extras.hidden->width > 0;
  const int band = beside ? kLabelBand : 0;
  const int width = beside ? screen.width + kPageGap + extras.hidden->width : screen.width;
  const int height = band + (beside ? std::max(screen.height, extras.hidden->height) : screen.height);
  if (out.width != width || out.height != height) out = raster::Page(width, height);
  std::fill(out.pixels.begin(), out.pixels.end(), kGapColour);
  copy_rows(screen.pixels, screen.width, screen.height, out, 0, band);
  if (beside) {
    copy_rows(extras.hidden->pixels.data(), extras.hidden->width, extras.hidden->height, out,
              screen.width + kPageGap, band);
    draw_band(extras.screen_label, extras.hidden_label, screen.width + kPageGap, out);
  }
  const Area area{0, band, screen.width, screen.height};
  if (extras.cursor.width > 0) draw_bar(extras.cursor, area, out);
  if (extras.marker_x >= 0) draw_marker(extras.marker_x, extras.marker_y, area, out);
  if (!extras.corner_label.empty()) draw_corner_label(extras.corner_label, area, out);
  if (!extras.footer.empty()) draw_footer(extras.footer, extras.footer_on_top, area, out);
  if (!extras.source.lines.empty()) {
    draw_source(extras.source, extras.footer_on_top && !extras.footer.empty(), extras.footer.size(), area, out);
  }
  if (!extras.help.empty()) draw_help(extras.help, area, out);
  Frame shown = screen;
  shown.pixels = out.pixels.data();
  shown.width = width;
  shown.height = height;
  shown.temporary = screen.temporary || beside;
  return shown;
}

}  // namespace rasterlab::device
