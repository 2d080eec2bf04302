// Replay mode: the journal's drawing stepped back and forth on the page being drawn, the pixel
// pointer asking who wrote a pixel, and the lines over the picture that tell it. Over text mode
// it replays the graphics screen closed last, kept here as it was when it closed.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "backend.h"
#include "journal.h"
#include "replay_view.h"
#include "source_panel.h"

namespace rasterlab::device {

class ReplayMode {
 public:
  // Where the lines stand over the picture (Tab moves them).
  enum class Lines { kBottom, kTop, kHidden };

  bool on() const { return on_; }
  // Starts at the present of the page the latest call changed (else `page`) of these pages.
  void start(const Journal& journal, const std::vector<raster::Page>& pages, int page);
  void leave() { on_ = false; }
  // Any replay key but kLeave, which the device handles.
  void key(const Journal& journal, ReplayKey key, int amount);
  // The pointer to the pixel (x, y) of the picture; false when it lies outside.
  bool point_at(int x, int y);

  // The graphics screen just closed, while the journal follows it: kept for replay over text mode.
  void keep_closed(std::vector<raster::Page> pages, const std::array<std::uint8_t, 16>& palette) {
    closed_pages_ = std::move(pages);
    closed_palette_ = palette;
  }
  void forget_closed() { closed_pages_.clear(); }
  const std::vector<raster::Page>& closed_pages() const { return closed_pages_; }
  const std::array<std::uint8_t, 16>& closed_palette() const { return closed_palette_; }

  const ReplayView& view() const { return view_; }
  int pointer_x() const { return pointer_x_; }
  int pointer_y() const { return pointer_y_; }
  Lines lines_place() const { return lines_place_; }
  // The program's lines around the call shown (Ctrl+F3); the choice holds from one replay to the
  // next.
  bool source_shown() const { return source_shown_; }
  void toggle_source() { source_shown_ = !source_shown_; }
  SourcePanel source_lines(const Journal& journal) const;
  // The title bar: where the replay stands and the call of the latest change shown. over_text:
  // the graphics screen closed before.
  std::string status(const Journal& journal, bool over_text) const;
  // The lines over the picture: the status, where its call was made (unless the source lines say
  // it), the pixel asked about, the keys.
  std::vector<std::string> lines(const Journal& journal, bool over_text) const;

 private:
  bool on_ = false;
  ReplayView view_;
  int pointer_x_ = -1, pointer_y_ = -1;  // the pixel asked about; -1 none yet
  Lines lines_place_ = Lines::kBottom;
  bool source_shown_ = false;
  std::vector<raster::Page> closed_pages_;
  std::array<std::uint8_t, 16> closed_palette_{};
};

}  // namespace rasterlab::device
