// The bookkeeping every public drawing call shares, as one stack object opened at the call's top:
// the device if graphics mode is open, the call's journal entry (a logged run of lines, a solid
// rectangle, a region it may have touched, and the place in the program the call was made) and,
// on leaving, the entry closed and the pixels drawn reported to whatever watches (the window, a
// recording, slow motion). Each way of naming what a call touched does nothing while the journal
// is off; texts for the journal are made only when it is on.
//
// While the device has settled (graphics mode open, nothing watching, nothing left to note: see
// Screen::settled) a call costs one test of that flag on the way in and one of the stop signal on
// the way out, and draws on the primitives' fast paths. Otherwise the call keeps a record of its
// own (CallRecord) for the journal and the report. The stack object holds only the device, that
// record and the pixels drawn: everything the journal needs is reached through the record, out
// of the settled path's way.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "../raster/ellipse.h"
#include "../raster/fill_style.h"
#include "../raster/line.h"
#include "graphics_access.h"

namespace rasterlab::device {

// What a call through the device keeps: the device (null before initgraph or after closegraph),
// its name and place for the journal, and the journal's state for the call.
struct CallRecord {
  Device* device = nullptr;
  const char* name = nullptr;
  CallSite site;
  bool journaling = false;
  bool closing = false;  // the journal entry is to be closed on leaving
  raster::WriteLog* log = nullptr;
};

// The records of the calls open through the device, innermost last. Calls nest only inside the
// library (bar3d draws a bar and a rectangle), so a few are kept in place; any deeper ones are
// made one by one and kept. Nothing here needs constructing at start-up.
class CallStack {
 public:
  CallRecord& push() {
    if (open_ < kKept) return kept_[open_++];
    return deeper();
  }
  void pop() { --open_; }

 private:
  static constexpr std::size_t kKept = 8;
  CallRecord& deeper();

  std::array<CallRecord, kKept> kept_{};
  std::size_t open_ = 0;
  std::vector<std::unique_ptr<CallRecord>> more_;
};

inline CallStack open_calls;

// A record for a call that is not settled, and its end: the entry closed, then the pixels
// reported. The record is read first: it is free again before the device hears of the call.
inline CallRecord* open_call(Device& d, const char* name, CallSite site) {
  CallRecord& record = open_calls.push();
  Device* device = graphics_device(d);
  record = CallRecord{device, name, site, device && device->journaling().on(), false, nullptr};
  return &record;
}
inline void close_call(CallRecord& record, bool drawn, std::uint64_t pixels) {
  Device* device = record.device;
  const bool closing = record.closing;
  open_calls.pop();
  if (!device) return;
  if (closing) device->journaling().end();
  if (drawn) device->drew(pixels);
}

// A settled call that drew when a stop signal had come: the device ends the run.
void stopped(Device& device, std::uint64_t pixels);

class DrawCall {
 public:
  DrawCall(const char* name, CallSite site) : device_(&Device::get()) {
    if (!device_->screen().settled()) [[unlikely]] {
      record_ = open_call(*device_, name, site);
      device_ = record_->device;
    }
  }
  DrawCall(const DrawCall&) = delete;
  DrawCall& operator=(const DrawCall&) = delete;
  // The entry is closed before the pixels are reported: pacing and presenting see it complete.
  // Settled, the device would only look for a stop signal.
  ~DrawCall() {
    if (record_) [[unlikely]] {
      close_call(*record_, drawn_, pixels_);
    } else if (drawn_ && stop_signal() != 0) [[unlikely]] {
      stopped(*device_, pixels_);
    }
  }

  // False before initgraph or after closegraph: the call does nothing (grNoInitGraph is set).
  explicit operator bool() const { return device_ != nullptr; }
  Device& device() const { return *device_; }
  Screen& screen() const { return device_->screen(); }

  // Drawing the journal must see as it happens. A line: logged when journaling, so that the entry
  // takes exactly the pixels it changed, and otherwise on the primitive's fast path.
  void line(const raster::Canvas& canvas, long long x1, long long y1, long long x2, long long y2,
            const raster::Pen& pen) {
    if (journaling()) {
      logged_line(*record_, canvas, x1, y1, x2, y2, pen);
    } else {
      raster::draw_line(canvas, x1, y1, x2, y2, pen);
    }
  }
  // A pixel at (x, y) of the canvas: journaled, its old index is read before it is written, and a
  // pixel that keeps its index makes no entry.
  void pixel(const raster::Canvas& canvas, std::initializer_list<int> args, int x, int y, std::uint8_t index) {
    if (journaling()) {
      journaled_pixel(*record_, canvas, args, x, y, index);
    } else {
      canvas.plot(x, y, index);
    }
  }
  // An arc of the ellipse around (x, y) of the canvas, from stangle to endangle: journaled, a
  // whole thin opaque outline of a proper ellipse logs the pixels it changes; any other arc is
  // compared after it is drawn, within `margin` of its outline.
  void arc(const raster::Canvas& canvas, std::initializer_list<int> args, int x, int y, int stangle, int endangle,
           long long rx, long long ry, const raster::Pen& pen, int margin) {
    if (journaling()) {
      journaled_arc(*record_, canvas, args, x, y, stangle, endangle, rx, ry, pen, margin);
    } else {
      raster::draw_arc(canvas, x, y, stangle, endangle, rx, ry, pen);
    }
  }
  // A flood fill from (x, y) of the canvas up to the border colour, and the pixels it changed:
  // counted only where someone sees the counters (by the journal from the spans it painted, in
  // the order the fill found them, or from those spans as they are painted).
  void flood_fill(const raster::Canvas& canvas, std::initializer_list<int> args, int x, int y,
                  std::uint8_t border, const raster::FillStyle& style) {
    drew(record_ ? counted_flood_fill(*record_, canvas, args, x, y, border, style)
                 : plain_flood_fill(canvas, x, y, border, style));
  }

  // What the call drew, named for the journal. Its logged lines, if it drew any; the text made
  // only when the journal is on.
  void logged(std::initializer_list<int> args) {
    if (record_ && record_->log) [[unlikely]] logged_writes(*record_, args);
  }
  template <class Text>
  void logged(std::initializer_list<int> args, const Text& text) {
    if (record_ && record_->log) [[unlikely]] logged_writes(*record_, args, text().c_str());
  }
  // A rectangle (absolute page coordinates) whose every pixel now holds index.
  void solid(std::initializer_list<int> args, long long left, long long top, long long right, long long bottom,
             std::uint8_t index) {
    if (journaling()) entry(*record_, args).solid(left, top, right, bottom, index);
  }
  // A rectangle of the canvas, cut to its clip, filled with `style`: exact when the style is one
  // index throughout, else compared.
  void filled(const raster::Canvas& canvas, std::initializer_list<int> args, long long left, long long top,
              long long right, long long bottom, const raster::FillStyle& style) {
    if (journaling()) journaled_fill(*record_, canvas, args, left, top, right, bottom, style);
  }
  // A box (absolute page coordinates) the call may have changed anywhere inside.
  void box(std::initializer_list<int> args, long long left, long long top, long long right, long long bottom) {
    if (journaling()) entry(*record_, args).area(left, top, right, bottom);
  }
  template <class Text>
  void box(std::initializer_list<int> args, long long left, long long top, long long right, long long bottom,
           const Text& text) {
    if (journaling()) entry(*record_, args, text().c_str()).area(left, top, right, bottom);
  }
  // The pixels within `margin` of the outline of the ellipse of radii rx, ry around (cx, cy)
  // (absolute page coordinates).
  void ring(std::initializer_list<int> args, long long cx, long long cy, long long rx, long long ry, int margin) {
    if (journaling()) entry(*record_, args).ring(cx, cy, rx, ry, margin);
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
    if (record_) [[unlikely]] {
      if (device_->watch().watched()) pixels_ = pixels();
    }
  }

 private:
  bool journaling() const {
    if (record_) [[unlikely]] return record_->journaling;
    return false;
  }

  // The entry opened for the call to name what it touched on (journaling only).
  [[gnu::noinline]] static Journal& entry(CallRecord& record, std::initializer_list<int> args,
                                          const char* text = nullptr);
  // The entry takes the lines the call logged.
  [[gnu::noinline]] static void logged_writes(CallRecord& record, std::initializer_list<int> args,
                                              const char* text = nullptr);
  // Kept out of line, as is everything the journal needs: most runs never journal, and a line
  // should cost little more than its pixels.
  [[gnu::noinline]] static void logged_line(CallRecord& record, const raster::Canvas& canvas, long long x1,
                                            long long y1, long long x2, long long y2, const raster::Pen& pen);
  static void journaled_pixel(CallRecord& record, const raster::Canvas& canvas, std::initializer_list<int> args,
                              int x, int y, std::uint8_t index);
  static void journaled_arc(CallRecord& record, const raster::Canvas& canvas, std::initializer_list<int> args,
                            int x, int y, int stangle, int endangle, long long rx, long long ry,
                            const raster::Pen& pen, int margin);
  static void journaled_fill(CallRecord& record, const raster::Canvas& canvas, std::initializer_list<int> args,
                             long long left, long long top, long long right, long long bottom,
                             const raster::FillStyle& style);
  // A flood fill's pixels changed where someone may see them; settled, the count is never read.
  static std::uint64_t counted_flood_fill(CallRecord& record, const raster::Canvas& canvas,
                                          std::initializer_list<int> args, int x, int y, std::uint8_t border,
                                          const raster::FillStyle& style);
  static std::uint64_t plain_flood_fill(const raster::Canvas& canvas, int x, int y, std::uint8_t border,
                                        const raster::FillStyle& style);

  Device* device_;
  CallRecord* record_ = nullptr;  // null while settled
  bool drawn_ = false;            // the call drew: its pixels are reported on leaving
  std::uint64_t pixels_ = 0;
};

}  // namespace rasterlab::device
