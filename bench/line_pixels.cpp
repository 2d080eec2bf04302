// Pixels each line of the benchmarks' workloads sets when drawn alone on a blank page, by the
// library, OpenCV and Cairo with the settings of their benchmark rows, so that a ratio of line
// times can be read against the work each side does. The lit counts of the line rows cannot
// show it: 10,000 lines inside or across the screen cover nearly all of it, whatever their width.
//
// usage: line_pixels   (prints a markdown table of the mean pixels per line)
#include <cairo.h>
#include <rasterlab/graphics.h>

#include <algorithm>
#include <cstdio>
#include <opencv2/imgproc.hpp>
#include <vector>

#include "headless_page.h"
#include "workloads.h"

namespace {

double ours(const std::vector<wl::Line>& lines, int width) {
  bench::open_screen(VGAHI);
  setcolor(wl::kColor);
  setlinestyle(SOLID_LINE, 0, width);
  long long total = 0;
  for (const auto& l : lines) {
    cleardevice();
    line(l.x0, l.y0, l.x1, l.y1);
    const auto& pixels = bench::active_page().pixels;
    total += std::count_if(pixels.begin(), pixels.end(), [](auto p) { return p != 0; });
  }
  return static_cast<double>(total) / static_cast<double>(lines.size());
}

double opencv(const std::vector<wl::Line>& lines, int width) {
  cv::Mat page(wl::kH, wl::kW, CV_8UC1);
  long long total = 0;
  for (const auto& l : lines) {
    page.setTo(cv::Scalar(0));
    cv::line(page, cv::Point(l.x0, l.y0), cv::Point(l.x1, l.y1), cv::Scalar(wl::kColor), width, cv::LINE_8);
    total += cv::countNonZero(page);
  }
  return static_cast<double>(total) / static_cast<double>(lines.size());
}

// As the Cairo rows draw: an A8 surface, no antialiasing, the source operator, square caps at
// width 1 and round caps at width 3, coordinates on pixel centres.
double cairo(const std::vector<wl::Line>& lines, int width) {
  const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_A8, wl::kW);
  std::vector<unsigned char> pixels(static_cast<std::size_t>(stride) * wl::kH);
  cairo_surface_t* surface =
      cairo_image_surface_create_for_data(pixels.data(), CAIRO_FORMAT_A8, wl::kW, wl::kH, stride);
  cairo_t* cr = cairo_create(surface);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_rgba(cr, 0, 0, 0, wl::kColor / 255.0);
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, width > 1 ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_SQUARE);
  long long total = 0;
  for (const auto& l : lines) {
    std::fill(pixels.begin(), pixels.end(), 0);
    cairo_surface_mark_dirty(surface);
    cairo_move_to(cr, l.x0 + 0.5, l.y0 + 0.5);
    cairo_line_to(cr, l.x1 + 0.5, l.y1 + 0.5);
    cairo_stroke(cr);
    cairo_surface_flush(surface);
    total += std::count_if(pixels.begin(), pixels.end(), [](auto p) { return p != 0; });
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  return static_cast<double>(total) / static_cast<double>(lines.size());
}

}  // namespace

int main() {
  const struct {
    const char* name;
    std::vector<wl::Line> lines;
  } sets[] = {{"inside", wl::lines_inside()}, {"far outside", wl::lines_far()},
              {"crossing", wl::lines_far_crossing()}};
  std::printf("| lines | width | ours | OpenCV | Cairo | OpenCV / ours | Cairo / ours |\n");
  std::printf("|---|---:|---:|---:|---:|---:|---:|\n");
  for (const auto& set : sets)
    for (int width : {1, 3}) {
      const double a = ours(set.lines, width), b = opencv(set.lines, width), c = cairo(set.lines, width);
      std::printf("| %s | %d | %.1f | %.1f | %.1f | %.2fx | %.2fx |\n", set.name, width, a, b, c, b / a, c / a);
    }
  closegraph();
  return 0;
}
