// The bookkeeping every public drawing call shares, as one stack object opened at the call's top:
// the device if graphics mode is open, the call's journal entry (a logged run of lines, a solid
// rectangle or a bounding box) and, on leaving, the entry closed and the pixels drawn reported to
// whatever watches (the window, a recording, slow motion). With no journal and nothing watching
// it costs a few tests of flags; everything here is inline.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "../raster/line.h"
#include "graphics_access.h"

namespace rasterlab::device {

class DrawCall {
 public:
  explicit DrawCall(const char* name) : device_(graphics_device()), name_(name) {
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
  bool journaling() const { return journaling_; }

  // A line drawn for the call: logged when journaling, so that the entry takes exactly the pixels
  // it changed, and otherwise on the primitive's fast path.
  void line(const raster::Canvas& canvas, long long x1, long long y1, long long x2, long long y2,
            const raster::Pen& pen) {
    if (journaling_) {
      logged_line(canvas, x1, y1, x2, y2, pen);
    } else {
      raster::draw_line(canvas, x1, y1, x2, y2, pen);
    }
  }
  // The log the call's primitives fill (journaling only). Taken before the first pixel is drawn:
  // anything drawn outside a journaled call is swept into an entry of its own first.
  raster::WriteLog& log() {
    if (!log_) log_ = &device_->journaling().log();
    return *log_;
  }

  // The entry of the call's logged lines, if it drew any while journaling.
  void logged(std::initializer_list<int> args, const char* text = nullptr) {
    if (log_) entry(args, text).writes(*log_);
  }
  // The entry of a rectangle (absolute page coordinates) whose every pixel now holds index.
  void solid(std::initializer_list<int> args, long long left, long long top, long long right, long long bottom,
             std::uint8_t index) {
    if (journaling_) entry(args).solid(left, top, right, bottom, index);
  }
  // The entry of a box (absolute page coordinates) the call may have changed anywhere inside.
  void box(std::initializer_list<int> args, long long left, long long top, long long right, long long bottom,
           const char* text = nullptr) {
    if (journaling_) entry(args, text).area(left, top, right, bottom);
  }
  // The entry opened for the call to name what it touched on (journaling only).
  Journal& entry(std::initializer_list<int> args, const char* text = nullptr) {
    closing_ = true;
    return device_->journaling().begin(name_, args, text);
  }
  // The journal saw the call though it made no entry (a pixel that kept its index).
  void seen() { closing_ = true; }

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
  // Kept out of line: most runs never journal, and a line should cost little more than its pixels.
  [[gnu::noinline]] void logged_line(const raster::Canvas& canvas, long long x1, long long y1, long long x2,
                                     long long y2, const raster::Pen& pen) {
    raster::draw_line(canvas, x1, y1, x2, y2, pen, &log());
  }

  Device* device_;
  const char* name_;
  bool journaling_ = false;
  bool closing_ = false;  // journal_end is due on leaving
  bool drawn_ = false;    // the call drew: its pixels are reported on leaving
  raster::WriteLog* log_ = nullptr;
  std::uint64_t pixels_ = 0;
};

}  // namespace rasterlab::device
