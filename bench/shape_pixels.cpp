// Pixels each shape of the benchmarks' workloads sets when drawn alone on a blank page, by the
// library and by each partner with the settings of its benchmark rows, so that a ratio of times
// can be read against the work each side does. The lit counts of the rows cannot always show it:
// 10,000 lines, or 1,000 filled ellipses or triangles, cover nearly all of the screen whatever
// each of them sets.
//
// usage: shape_pixels   (prints a markdown table of the mean pixels per shape)
#include <cairo.h>
#include <pixman.h>
#include <rasterlab/graphics.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <opencv2/imgproc.hpp>
#include <optional>
#include <string>
#include <vector>

#include "headless_page.h"
#include "workloads.h"

namespace {

using Count = std::optional<double>;

template <class Shape, class Clear, class Draw, class Lit>
double mean(const std::vector<Shape>& shapes, Clear clear, Draw draw, Lit lit) {
  long long total = 0;
  for (const auto& s : shapes) {
    clear();
    draw(s);
    total += lit();
  }
  return static_cast<double>(total) / static_cast<double>(shapes.size());
}

// Counts bytes, so it needs one byte per pixel. A buffer may include row padding, which adds
// nothing as long as it stays zero.
long long nonzero(const unsigned char* pixels, std::size_t size) {
  return std::count_if(pixels, pixels + size, [](unsigned char p) { return p != 0; });
}

// The library on the headless device's 640 x 480 page, in the benchmarks' colour.
struct Ours {
  // The colour and fill are set once and hold for every later row, since clearing the page does
  // not set them again. The line style is left to lines().
  Ours() {
    bench::open_screen(VGAHI);
    setcolor(wl::kColor);
    setfillstyle(SOLID_FILL, wl::kColor);
  }
  ~Ours() { closegraph(); }
  template <class Shape, class Draw>
  double operator()(const std::vector<Shape>& shapes, Draw draw) const {
    return mean(shapes, [] { cleardevice(); }, draw, [] {
      const auto& pixels = bench::active_page().pixels;
      return nonzero(pixels.data(), pixels.size());
    });
  }
};

// The matrix starts with undefined contents; it relies on mean() clearing it before the first
// draw.
struct OpenCV {
  cv::Mat page = cv::Mat(wl::kH, wl::kW, CV_8UC1);
  template <class Shape, class Draw>
  double operator()(const std::vector<Shape>& shapes, Draw draw) {
    return mean(shapes, [&] { page.setTo(cv::Scalar(0)); }, [&](const Shape& s) { draw(page, s); },
                [&] { return static_cast<long long>(cv::countNonZero(page)); });
  }
};

// As the Cairo rows draw: an A8 surface, no antialiasing, the source operator, 1-px pens unless a
// row sets another width, coordinates on pixel centres.
struct Cairo {
  // Members are initialised in the order declared, and each needs the one before: the stride sizes
  // the buffer, the surface points into it and the context draws on the surface. The vector must
  // not be resized while the surface lives.
  int stride = cairo_format_stride_for_width(CAIRO_FORMAT_A8, wl::kW);
  std::vector<unsigned char> pixels = std::vector<unsigned char>(static_cast<std::size_t>(stride) * wl::kH);
  cairo_surface_t* surface =
      cairo_image_surface_create_for_data(pixels.data(), CAIRO_FORMAT_A8, wl::kW, wl::kH, stride);
  cairo_t* cr = cairo_create(surface);
  Cairo() {
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    // An A8 surface keeps only alpha, so the colour index travels as alpha: index / 255 is stored
    // as the byte index again. Red, green and blue have no effect.
    cairo_set_source_rgba(cr, 0, 0, 0, wl::kColor / 255.0);
    cairo_set_line_width(cr, 1.0);
  }
  // The surface uses the vector's memory without owning it. This body runs before the members are
  // destroyed, so the surface goes while its pixels still exist.
  ~Cairo() {
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
  }
  template <class Shape, class Draw>
  double operator()(const std::vector<Shape>& shapes, Draw draw) {
    return mean(
        shapes,
        [&] {
          std::fill(pixels.begin(), pixels.end(), 0);
          // The fill went round Cairo, which has to be told that the pixels changed.
          cairo_surface_mark_dirty(surface);
        },
        [&](const Shape& s) { draw(cr, s); },
        [&] {
          // Completes any pending drawing before the bytes are read directly; it also leaves the
          // buffer ready for the next direct fill.
          cairo_surface_flush(surface);
          return nonzero(pixels.data(), pixels.size());
        });
  }
};

// As the pixman rows draw: an a8 image, fills in the colour, triangles through an a1 mask.
struct Pixman {
  // Four a8 pixels share a word, so 640 x 480 pixels take 76,800 words. Using uint32_t gives
  // pixman the type and alignment it expects.
  std::vector<uint32_t> words = std::vector<uint32_t>(static_cast<std::size_t>(wl::kW) * wl::kH / 4);
  // The stride here is in bytes, hence the full width, which must be a multiple of 4. The image
  // borrows the words, so they are declared first and outlive it.
  pixman_image_t* image = pixman_image_create_bits(PIXMAN_a8, wl::kW, wl::kH, words.data(), wl::kW);
  ~Pixman() { pixman_image_unref(image); }
  template <class Shape, class Draw>
  double operator()(const std::vector<Shape>& shapes, Draw draw) {
    // The callback receives the whole struct because rectangles are written to the raw words and
    // triangles to the image.
    return mean(shapes, [&] { std::fill(words.begin(), words.end(), 0u); }, [&](const Shape& s) { draw(*this, s); },
                [&] { return nonzero(reinterpret_cast<const unsigned char*>(words.data()), words.size() * 4); });
  }
};

// Cairo's whole coordinates fall on pixel corners: a 1-px pen along x = 10.5 covers exactly column
// 10, while one along x = 10 would straddle columns 9 and 10.
constexpr double kC = 0.5;  // a pixel's centre

// Prints one table row. An empty Count leaves the dash in its cell; otherwise a count of 250
// against ours of 200 reads "250.0 (1.25x)".
void row(const std::string& name, double ours, Count opencv, Count cairo, Count pixman) {
  auto cell = [&](Count c) {
    char text[48] = "-";
    if (c) std::snprintf(text, sizeof text, "%.1f (%.2fx)", *c, *c / ours);
    return std::string(text);
  };
  std::printf("| %s | %.1f | %s | %s | %s |\n", name.c_str(), ours, cell(opencv).c_str(), cell(cairo).c_str(),
              cell(pixman).c_str());
}

// Changes the pens of the library and of Cairo for each width, and puts them back at the end
// because the later shapes are drawn with the same objects.
void lines(Ours& ours, OpenCV& opencv, Cairo& cairo) {
  const struct {
    const char* name;
    std::vector<wl::Line> lines;
  } sets[] = {{"inside", wl::lines_inside()}, {"far outside", wl::lines_far()},
              {"crossing", wl::lines_far_crossing()}};
  for (const auto& set : sets)
    for (int width : {1, 3}) {
      setlinestyle(SOLID_LINE, 0, width);
      const double a = ours(set.lines, [](const wl::Line& l) { line(l.x0, l.y0, l.x1, l.y1); });
      const double b = opencv(set.lines, [&](cv::Mat& m, const wl::Line& l) {
        cv::line(m, cv::Point(l.x0, l.y0), cv::Point(l.x1, l.y1), cv::Scalar(wl::kColor), width, cv::LINE_8);
      });
      cairo_set_line_width(cairo.cr, width);
      // A square cap adds half a pixel at each end. A horizontal line from 10 to 20 runs from 10.5
      // to 20.5, and the caps stretch it to 10 to 21, so both end pixels are covered in full.
      cairo_set_line_cap(cairo.cr, width > 1 ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_SQUARE);
      const double c = cairo(set.lines, [](cairo_t* cr, const wl::Line& l) {
        cairo_move_to(cr, l.x0 + kC, l.y0 + kC);
        cairo_line_to(cr, l.x1 + kC, l.y1 + kC);
        cairo_stroke(cr);
      });
      row(std::to_string(width) + "-px lines " + set.name, a, b, c, std::nullopt);
    }
  // The outlines that follow expect 1-px pens and set no width in the library or in Cairo
  // themselves.
  setlinestyle(SOLID_LINE, 0, 1);
  cairo_set_line_width(cairo.cr, 1.0);
  cairo_set_line_cap(cairo.cr, CAIRO_LINE_CAP_BUTT);
}

void rectangles(Ours& ours, OpenCV& opencv, Cairo& cairo, Pixman& pixman) {
  const auto rects = wl::rects();
  // The arguments of row() may be evaluated in any order; that is harmless because each side draws
  // on its own page with its own settings.
  row("filled rectangles", ours(rects, [](const wl::Rect& r) { bar(r.x0, r.y0, r.x1, r.y1); }),
      opencv(rects,
             [](cv::Mat& m, const wl::Rect& r) {
               cv::rectangle(m, cv::Point(r.x0, r.y0), cv::Point(r.x1, r.y1), cv::Scalar(wl::kColor), cv::FILLED,
                             cv::LINE_8);
             }),
      cairo(rects,
            [](cairo_t* cr, const wl::Rect& r) {
              // Both corners belong to the rectangle, so columns 10 to 19 are 19 - 10 + 1 = 10
              // wide. A fill is bounded by pixel edges, hence no half-pixel shift.
              cairo_rectangle(cr, r.x0, r.y0, r.x1 - r.x0 + 1, r.y1 - r.y0 + 1);
              cairo_fill(cr);
            }),
      pixman(rects, [](Pixman& p, const wl::Rect& r) {
        // This stride counts 32-bit words, unlike the byte stride given to the image. The call
        // knows no page size and so cannot clip: the rectangle must lie within the page.
        pixman_fill(p.words.data(), wl::kW / 4, 8, r.x0, r.y0, r.x1 - r.x0 + 1, r.y1 - r.y0 + 1, wl::kColor);
      }));
  row("outlined rectangles", ours(rects, [](const wl::Rect& r) { rectangle(r.x0, r.y0, r.x1, r.y1); }),
      opencv(rects,
             [](cv::Mat& m, const wl::Rect& r) {
               cv::rectangle(m, cv::Point(r.x0, r.y0), cv::Point(r.x1, r.y1), cv::Scalar(wl::kColor), 1, cv::LINE_8);
             }),
      cairo(rects,
            [](cairo_t* cr, const wl::Rect& r) {
              // The pen's centre runs from 10.5 to 19.5 for columns 10 to 19, a width of 9, and
              // half the pen on either side reaches the outer edges. Adding 1 as in the fill would
              // make it a column too wide.
              cairo_rectangle(cr, r.x0 + kC, r.y0 + kC, r.x1 - r.x0, r.y1 - r.y0);
              cairo_stroke(cr);
            }),
      std::nullopt);
}

void ellipses(Ours& ours, OpenCV& opencv, Cairo& cairo) {
  const auto circles = wl::circles();
  row("circles", ours(circles, [](const wl::Circle& c) { circle(c.cx, c.cy, c.r); }),
      opencv(circles,
             [](cv::Mat& m, const wl::Circle& c) {
               cv::circle(m, cv::Point(c.cx, c.cy), c.r, cv::Scalar(wl::kColor), 1, cv::LINE_8);
             }),
      cairo(circles,
            [](cairo_t* cr, const wl::Circle& c) {
              // Without a current point, cairo_arc cannot join the arc to an earlier point with a
              // line.
              cairo_new_sub_path(cr);
              cairo_arc(cr, c.cx + kC, c.cy + kC, c.r, 0, 2 * M_PI);
              cairo_stroke(cr);
            }),
      std::nullopt);
  const auto filled = wl::ellipses();
  row("filled ellipses (ours with outline)", ours(filled, [](const wl::Ellipse& e) { fillellipse(e.cx, e.cy, e.rx, e.ry); }),
      opencv(filled,
             [](cv::Mat& m, const wl::Ellipse& e) {
               cv::ellipse(m, cv::Point(e.cx, e.cy), cv::Size(e.rx, e.ry), 0, 0, 360, cv::Scalar(wl::kColor),
                           cv::FILLED, cv::LINE_8);
             }),
      cairo(filled,
            [](cairo_t* cr, const wl::Ellipse& e) {
              // A unit circle is scaled into the ellipse. Restoring drops the scale but keeps the
              // path, which is not part of the saved state. Both radii must be nonzero, as a zero
              // scale puts the context into an error state.
              cairo_save(cr);
              cairo_translate(cr, e.cx + kC, e.cy + kC);
              cairo_scale(cr, e.rx, e.ry);
              cairo_new_sub_path(cr);
              cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
              cairo_restore(cr);
              cairo_fill(cr);
            }),
      std::nullopt);
  const auto arcs = wl::arcs();
  row("arcs", ours(arcs, [](const wl::Arc& a) { ellipse(a.cx, a.cy, a.start_deg, a.end_deg, a.rx, a.ry); }),
      opencv(arcs,
             [](cv::Mat& m, const wl::Arc& a) {
               cv::ellipse(m, cv::Point(a.cx, a.cy), cv::Size(a.rx, a.ry), 0, a.start_deg, a.end_deg,
                           cv::Scalar(wl::kColor), 1, cv::LINE_8);
             }),
      cairo(arcs,
            [](cairo_t* cr, const wl::Arc& a) {
              cairo_save(cr);
              cairo_translate(cr, a.cx + kC, a.cy + kC);
              cairo_scale(cr, a.rx, a.ry);
              cairo_new_sub_path(cr);
              cairo_arc(cr, 0, 0, 1, a.start_deg * M_PI / 180, a.end_deg * M_PI / 180);
              // Must come before the stroke: the pen is shaped by the matrix in force when
              // stroking, so under the scale a 1-px pen would grow to rx by ry pixels.
              cairo_restore(cr);
              cairo_stroke(cr);
            }),
      std::nullopt);
}

void triangles(Ours& ours, OpenCV& opencv, Cairo& cairo, Pixman& pixman) {
  const auto shapes = wl::triangles();
  // Only alpha reaches the a8 page, so triangle pixels become 255 instead of the colour index; the
  // count asks only whether they are nonzero.
  pixman_color_t white = {0xffff, 0xffff, 0xffff, 0xffff};
  pixman_image_t* solid = pixman_image_create_solid_fill(&white);
  // Converts to 16.16 fixed point at the pixel's centre: 3 becomes 196,608 + 32,768 = 229,376,
  // which is 3.5.
  auto fixed = [](int v) { return pixman_int_to_fixed(v) + pixman_fixed_1 / 2; };
  row("filled triangles (ours with outline)",
      ours(shapes,
           [](const wl::Triangle& t) {
             const int points[6] = {t.p[0].x, t.p[0].y, t.p[1].x, t.p[1].y, t.p[2].x, t.p[2].y};
             fillpoly(3, points);
           }),
      opencv(shapes,
             [](cv::Mat& m, const wl::Triangle& t) {
               const cv::Point p[3] = {{t.p[0].x, t.p[0].y}, {t.p[1].x, t.p[1].y}, {t.p[2].x, t.p[2].y}};
               cv::fillConvexPoly(m, p, 3, cv::Scalar(wl::kColor), cv::LINE_8);
             }),
      cairo(shapes,
            [](cairo_t* cr, const wl::Triangle& t) {
              cairo_move_to(cr, t.p[0].x + kC, t.p[0].y + kC);
              cairo_line_to(cr, t.p[1].x + kC, t.p[1].y + kC);
              cairo_line_to(cr, t.p[2].x + kC, t.p[2].y + kC);
              cairo_close_path(cr);
              cairo_fill(cr);
            }),
      pixman(shapes, [&](Pixman& p, const wl::Triangle& t) {
        const pixman_triangle_t triangle = {{fixed(t.p[0].x), fixed(t.p[0].y)},
                                            {fixed(t.p[1].x), fixed(t.p[1].y)},
                                            {fixed(t.p[2].x), fixed(t.p[2].y)}};
        // The a1 mask has each pixel either in or out. With a mask of partial coverage, edge
        // pixels that are barely touched would be nonzero too and raise the count.
        pixman_composite_triangles(PIXMAN_OP_OVER, solid, p.image, PIXMAN_a1, 0, 0, 0, 0, 1, &triangle);
      }));
  pixman_image_unref(solid);
}

}  // namespace

int main() {
  // Opens the screen before anything is drawn and, being declared first, is destroyed last,
  // closing it after the other pages are released.
  Ours ours;
  OpenCV opencv;
  Cairo cairo;
  Pixman pixman;
  std::printf("| shape | ours | OpenCV (/ ours) | Cairo (/ ours) | pixman (/ ours) |\n");
  std::printf("|---|---:|---:|---:|---:|\n");
  lines(ours, opencv, cairo);
  rectangles(ours, opencv, cairo, pixman);
  ellipses(ours, opencv, cairo);
  triangles(ours, opencv, cairo, pixman);
  return 0;
}
