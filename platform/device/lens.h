// The lens as the device holds it: where it sits (its key cycles beside, over a corner, off),
// the owner map it asks the journal through, and one call that adds it to the window's picture.
// It is drawn only into the shown picture, never into the screen, so snapshots, screenshots and
// recordings never see it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "../raster/canvas.h"
#include "backend.h"
#include "journal.h"
#include "lens_info.h"
#include "lens_owners.h"
#include "lens_panel.h"

namespace rasterlab::device {

// What the screen shows and where the pointer is, for one picture.
struct LensScene {
  const raster::Page* page = nullptr;  // the pixels shown as the screen: a page, or the replayed one
  int page_number = 0;                 // which of the journal's pages that is
  int x = -1, y = -1;                  // the pointer on it; outside: no lens
  raster::Rect screen;                 // where the screen lies in the shown picture
  raster::Rect viewport;               // absolute, for the pointer's viewport coordinates
  std::array<int, kScreenColours> ega{};  // the EGA colour each index shows
  const Journal* journal = nullptr;    // none: nothing is known of writers
  const char* no_journal = nullptr;    // and why, as the lens says it ("no journal" if not given)
  std::uint64_t as_of = PixelOwners::kPresent;  // replay: its cursor
  const JournalCall* marked = nullptr;  // the call whose pixels get dots (replay: the current one)
};

class Lens {
 public:
  explicit Lens(const LensGeometry& geometry = LensGeometry{}) : geometry_(geometry) {}

  LensPlace place() const { return place_; }
  void set_place(LensPlace place) { place_ = place; }
  void next_place() { place_ = next_lens_place(place_); }
  // The journal was reset (a new graphics mode): what the owner map holds is of no page now.
  void forget() { owners_.forget(); }

  // The shown picture with the lens added, or `shown` itself when the lens is off or the pointer
  // is not on the screen. The frame returned points into the lens's own picture.
  Frame show(const Frame& shown, const LensScene& scene);

  // Of the latest picture shown with the lens.
  const LensPixelInfo& info() const { return info_; }
  const std::vector<PixelWriter>& writers() const { return writers_; }
  const std::vector<std::string>& lines() const { return lines_; }
  PixelOwners& owners() { return owners_; }
  // How many times its own picture was drawn: only when what it shows changed.
  std::uint64_t drawings() const { return drawings_; }

 private:
  LensGeometry geometry_;
  LensPlace place_ = LensPlace::kOff;
  PixelOwners owners_;
  LensPixelInfo info_;
  std::vector<PixelWriter> writers_;
  std::vector<char> marked_;
  std::vector<std::string> lines_;
  // What the lens's picture shows: the area's pixels (off the page kOffPage), the dots, the
  // lines. The picture is drawn again only when one of them changed.
  static constexpr int kOffPage = 256;
  std::vector<int> shown_pixels_, pixels_;
  std::vector<char> shown_marked_;
  std::vector<std::string> shown_lines_;
  std::uint64_t drawings_ = 0;
  raster::Page lens_, picture_;
};

}  // namespace rasterlab::device
