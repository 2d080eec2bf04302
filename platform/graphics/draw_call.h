// The bookkeeping every public drawing call shares, as one stack object opened at the call's top:
// the device if graphics mode is open, the call's journal entry (a logged run of lines, a solid
// rectangle, a region it may have touched, and the place in the program the call was made) and, on leaving, the entry closed and the pixels drawn
// reported to whatever watches (the window, a recording, slow motion). Each way of naming what a
// call touched does nothing while the journal is off; texts for the journal are made only when it
// is on. With no journal and nothing watching a call costs a few tests of flags.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "../raster/fill_style.h"
#include "../raster/line.h"
#include "graphics_access.h"

namespace rasterlab::device {

class DrawCall {
 public:
  DrawCall(const char* name, CallSite site) : device_(graphics_device()), name_(name), site_(site) {
    journaling_ = device_ && device_->journaling().on();
  }
  DrawCall(const DrawCall&) = delete;
  DrawCall& operator=(const DrawCall&) = delete;
  // The entry is closed before the pixels are reported: pacing and presenting see it complete.
  ~DrawCall() {
    if (!device_) return;
    if (closing_) device_->journaling().end();
    if (drawn_) device_->drew(pixels_);
  }

  // False before initgraph or after closegraph: the call does nothing (grNoInitGraph is set).
  explicit operator bool() const { return device_ != nullptr; }
  Device& device() const { return *device_; }
  Screen& screen() const { return device_->screen(); }

  // Drawing the journal must see as it happens. A line: logged when journaling, so that the entry
  // takes exactly the pixels it changed, and otherwise on the primitive's fast path.
  void line(const raster::Canvas& canvas, long long x1, long long y1, long long x2, long long y2,
            const raster::Pen& pen) {
    if (journaling_) {
      logged_line(canvas, x1, y1, x2, y2, pen);
    } else {
      raster::draw_line(canvas, x1, y1, x2, y2, pen);
    }
  }
  // A pixel at (x, y) of the canvas: journaled, its old index is read before it is written, and a
  // pixel that keeps its index makes no entry.
  void pixel(const raster::Canvas& canvas, std::initializer_list<int> args, int x, int y, std::uint8_t index) {
    if (journaling_) {
      journaled_pixel(canvas, args, x, y, index);
    } else {
      canvas.plot(x, y, index);
    }
  }
  // An arc of the ellipse around (x, y) of the canvas, from stangle to endangle: journaled, a
  // whole thin opaque outline of a proper ellipse logs the pixels it changes; any other arc is
  // compared after it is drawn, within `margin` of its outline.
  void arc(const raster::Canvas& canvas, std::initializer_list<int> args, int x, int y, int stangle, int endangle,
           long long rx, long long ry, const raster::Pen& pen, int margin);
  // A flood fill from (x, y) of the canvas up to the border colour, and the pixels it changed:
  // counted exactly only where someone sees the counters (or by the journal, which takes the
  // spans it painted, in the order the fill found them).
  void flood_fill(const raster::Canvas& canvas, std::initializer_list<int> args, int x, int y,
                  std::uint8_t border, const raster::FillStyle& style);

  // What the call drew, named for the journal. Its logged lines, if it drew any; the text made
  // only when the journal is on.
  void logged(std::initializer_list<int> args) {
    if (log_) entry(args).writes(*log_);
  }
  template <class Text>
  void logged(std::initializer_list<int> args, const Text& text) {
    if (log_) entry(args, text().c_str()).writes(*log_);
  }
  // A rectangle (absolute page coordinates) whose every pixel now holds index.
  void solid(std::initializer_list<int> args, long long left, long long top, long long right, long long bottom,
             std::uint8_t index) {
    if (journaling_) entry(args).solid(left, top, right, bottom, index);
  }
  // A rectangle of the canvas, cut to its clip, filled with `style`: exact when the style is one
  // index throughout, else compared.
  void filled(const raster::Canvas& canvas, std::initializer_list<int> args, long long left, long long top,
              long long right, long long bottom, const raster::FillStyle& style) {
    if (journaling_) journaled_fill(canvas, args, left, top, right, bottom, style);
  }
  // A box (absolute page coordinates) the call may have changed anywhere inside.
  void box(std::initializer_list<int> args, long long left, long long top, long long right, long long bottom) {
    if (journaling_) entry(args).area(left, top, right, bottom);
  }
  template <class Text>
  void box(std::initializer_list<int> args, long long left, long long top, long long right, long long bottom,
           const Text& text) {
    if (journaling_) entry(args, text().c_str()).area(left, top, right, bottom);
  }
  // The pixels within `margin` of the outline of the ellipse of radii rx, ry around (cx, cy)
  // (absolute page coordinates).
  void ring(std::initializer_list<int> args, long long cx, long long cy, long long rx, long long ry, int margin) {
    if (journaling_) entry(args).ring(cx, cy, rx, ry, margin);
  }

  // The pixels drawn, reported on leaving.
  void drew(std::uint64_t pixels) {
    drawn_ = true;
    pixels_ = pixels;
  }
  // The same from an estimate computed only when something watches the drawing.
  template <class Estimate>
  void drew_estimated(const Estimate& pixels) {
    drawn_ = true;
    if (device_->watch().watched()) pixels_ = pixels();
  }

 private:
  // The entry opened for the call to name what it touched on (journaling only).
  Journal& entry(std::initializer_list<int> args, const char* text = nullptr) {
    closing_ = true;
    Journal& journal = device_->journaling().begin(name_, args, text);
    journal.placed(site_.file, site_.line);
    return journal;
  }
  // The log the call's primitives fill (journaling only). Taken before the first pixel is drawn:
  // anything drawn outside a journaled call is swept into an entry of its own first.
  raster::WriteLog& log() {
    if (!log_) log_ = &device_->journaling().log();
    return *log_;
  }
  // Kept out of line: most runs never journal, and a line should cost little more than its pixels.
  [[gnu::noinline]] void logged_line(const raster::Canvas& canvas, long long x1, long long y1, long long x2,
                                     long long y2, const raster::Pen& pen) {
    raster::draw_line(canvas, x1, y1, x2, y2, pen, &log());
  }
  void journaled_pixel(const raster::Canvas& canvas, std::initializer_list<int> args, int x, int y,
                       std::uint8_t index);
  void journaled_fill(const raster::Canvas& canvas, std::initializer_list<int> args, long long left, long long top,
                      long long right, long long bottom, const raster::FillStyle& style);

  Device* device_;
  const char* name_;
  CallSite site_;
  bool journaling_ = false;
  bool closing_ = false;  // the journal entry is to be closed on leaving
  bool drawn_ = false;    // the call drew: its pixels are reported on leaving
  raster::WriteLog* log_ = nullptr;
  std::uint64_t pixels_ = 0;
};

}  // namespace rasterlab::device
