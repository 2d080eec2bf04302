// One picture with the lens: who wrote the pixels around the pointer, the words on the one under
// it, the lens drawn and placed.
#include "lens.h"

namespace rasterlab::device {

// Adds the lens to a shown picture. The owner map names the writer of each pixel around the
// pointer, the middle one becomes the info and its lines, and the lens's own page is drawn again
// only when pixels, dots or lines differ from the last drawing. Placing happens on every call with
// the lens, into picture_, so the frame returned holds only until the next one.
Frame Lens::show(const Frame& shown, const LensScene& scene) {
  const raster::Page* page = scene.page;
  if (place_ == LensPlace::kOff || !page || scene.x < 0 || scene.y < 0 || scene.x >= page->width ||
      scene.y >= page->height) {
    lines_.clear();
    return shown;
  }
  const raster::Rect area = lens_area(geometry_, scene.x, scene.y);
  const Journal* journal = scene.journal;
  // The sizes must agree because the owner map finds pixels by the journal's width. Otherwise
  // writers_ stays empty and must not be indexed.
  const bool journaled = journal && journal->ready() && journal->width() == page->width &&
                         journal->height() == page->height;
  writers_.clear();
  if (journaled) owners_.writers(*journal, scene.page_number, area, scene.as_of, writers_);
  marked_.assign(writers_.size(), 0);
  if (journaled && scene.marked) {
    for (std::size_t i = 0; i < writers_.size(); ++i) {
      const PixelWriter& w = writers_[i];
      // The lower bound comes first because the subtraction is unsigned: with first 10 and count
      // 3, changes 10 to 12 match, while 9 would wrap round.
      marked_[i] = w.kind == PixelWriter::Kind::kKept && w.change >= scene.marked->first &&
                   w.change - scene.marked->first < scene.marked->count;
    }
  }

  info_ = LensPixelInfo{};
  info_.x = scene.x;
  info_.y = scene.y;
  info_.viewport_x = scene.x - scene.viewport.left;
  info_.viewport_y = scene.y - scene.viewport.top;
  info_.in_viewport = scene.viewport.contains(scene.x, scene.y);
  info_.index = page->at(scene.x, scene.y);
  info_.ega = info_.index < kScreenColours ? scene.ega[static_cast<std::size_t>(info_.index)] : -1;
  info_.rgb = shown.rgb[static_cast<std::size_t>(info_.index) % kFrameColours];
  if (scene.no_journal) info_.no_journal = scene.no_journal;
  if (journaled) {
    // Halved as in lens_area, so this is the pointer's slot: 11 across and 9 down give 4 * 11 + 5
    // = 49.
    const auto middle = static_cast<std::size_t>((geometry_.down / 2) * geometry_.across + geometry_.across / 2);
    describe_writer(*journal, writers_[middle], info_);
    if (scene.marked) info_.marked_call = scene.marked->number;
  }

  lines_ = lens_lines(info_, lens_columns(geometry_), static_cast<std::size_t>(geometry_.text_lines));

  pixels_.clear();
  for (int y = area.top; y <= area.bottom; ++y) {
    for (int x = area.left; x <= area.right; ++x) {
      pixels_.push_back(x >= 0 && y >= 0 && x < page->width && y < page->height ? page->at(x, y) : kOffPage);
    }
  }
  if (lens_.width == 0 || pixels_ != shown_pixels_ || marked_ != shown_marked_ || lines_ != shown_lines_) {
    draw_lens(geometry_, *page, scene.x, scene.y, marked_, lines_, lens_);
    shown_pixels_ = pixels_;
    shown_marked_ = marked_;
    shown_lines_ = lines_;
    ++drawings_;
  }
  return place_lens(shown, scene.screen, lens_, place_, scene.x, scene.y, picture_);
}

}  // namespace rasterlab::device
