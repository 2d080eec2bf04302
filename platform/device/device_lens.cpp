// The device's side of the lens: the pixel it looks at (the window's pointer, or in replay the
// pixel pointer), the page and palette that pixel is shown from, what the journal can say of
// it, and the picture the window shows with the lens added. Snapshots, screenshots and
// recordings take the screen itself and never see it.
#include <algorithm>

#include "device.h"

namespace rasterlab::device {

// The pointer follows the mouse wherever the lens is; with the lens open the window shows the
// new pixel at once (the program may be waiting for a key), and in replay it moves the pixel
// pointer as a click does.
void Device::pointer_moved(int x, int y) {
  const LensTarget target = lens_target_at(picture_layout_, x, y, lens_target_);
  bool moved = !(target == lens_target_);
  lens_target_ = target;
  if (lens_.place() == LensPlace::kOff) return;
  if (replaying_) {
    moved = !target.on_hidden && target.x >= 0 && (target.x != pointer_x_ || target.y != pointer_y_);
    if (moved) {
      pointer_x_ = target.x;
      pointer_y_ = target.y;
      update_status();
    }
  }
  if (moved && live_) backend_->present(displayed(current_frame()));
}

Frame Device::with_lens(const Frame& shown, const raster::Page& screen, int number, const raster::Page* hidden,
                        int hidden_number) {
  LensTarget target = lens_target_;
  if (replaying_ && pointer_x_ >= 0) target = LensTarget{false, pointer_x_, pointer_y_};
  if (target.on_hidden && !hidden) target = LensTarget{};  // the hidden page is no longer shown
  LensScene scene;
  scene.page = target.on_hidden ? hidden : &screen;
  scene.page_number = target.on_hidden ? hidden_number : number;
  scene.screen = target.on_hidden ? picture_layout_.hidden : picture_layout_.screen;
  // Before the pointer was first over a page: the middle of the screen.
  scene.x = target.x >= 0 ? target.x : scene.page->width / 2;
  scene.y = target.x >= 0 ? target.y : scene.page->height / 2;
  const Viewport& vp = state_.viewport;
  scene.viewport = graphics_open_ ? raster::Rect{vp.left, vp.top, vp.right, vp.bottom}
                                  : raster::Rect{0, 0, scene.page->width - 1, scene.page->height - 1};
  const auto& indices = graphics_open_ ? palette_ : replaying_ ? closed_palette_ : kDefaultPalette;
  std::copy(indices.begin(), indices.end(), scene.ega.begin());
  // In replay over text mode the page is the graphics screen closed last, still journaled.
  if (!graphics_open_ && !replaying_) {
    scene.no_journal = "the text screen has no journal";
  } else if (!journaling_ || !journal_) {
    scene.no_journal = "the journal is off";
  } else {
    scene.journal = journal_.get();
    if (replaying_ && !target.on_hidden) {
      scene.as_of = replay_view_.cursor();
      if (const auto latest = replay_view_.latest_shown(*journal_)) scene.marked = &journal_->call_of(*latest);
    }
  }
  return lens_.show(shown, scene);
}

}  // namespace rasterlab::device
