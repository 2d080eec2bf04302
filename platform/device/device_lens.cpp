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
  const LensTarget target = lens_target_at(picture_.layout(), x, y, picture_.lens_target());
  bool moved = !(target == picture_.lens_target());
  picture_.set_lens_target(target);
  if (picture_.lens().place() == LensPlace::kOff) return;
  if (replay_.on()) {
    moved = !target.on_hidden && target.x >= 0 && (target.x != replay_.pointer_x() || target.y != replay_.pointer_y());
    if (moved) {
      replay_.point_at(target.x, target.y);
      update_status();
    }
  }
  if (moved && live_) backend_->present(displayed(current_frame()));
}

std::vector<std::string> Device::lens_lines() const {
  const Lens& lens = picture_.lens();
  return lens.place() == LensPlace::kOff ? std::vector<std::string>{} : lens.lines();
}

Frame Device::with_lens(const Frame& shown, const raster::Page& screen, int number, const raster::Page* hidden,
                        int hidden_number) {
  LensTarget target = picture_.lens_target();
  if (replay_.on() && replay_.pointer_x() >= 0) target = LensTarget{false, replay_.pointer_x(), replay_.pointer_y()};
  if (target.on_hidden && !hidden) target = LensTarget{};  // the hidden page is no longer shown
  const PictureLayout& layout = picture_.layout();
  const bool graphics = screen_.graphics_open();
  LensScene scene;
  scene.page = target.on_hidden ? hidden : &screen;
  scene.page_number = target.on_hidden ? hidden_number : number;
  scene.screen = target.on_hidden ? layout.hidden : layout.screen;
  // Before the pointer was first over a page: the middle of the screen.
  scene.x = target.x >= 0 ? target.x : scene.page->width / 2;
  scene.y = target.x >= 0 ? target.y : scene.page->height / 2;
  const Viewport& vp = screen_.state().viewport;
  scene.viewport = graphics ? raster::Rect{vp.left, vp.top, vp.right, vp.bottom}
                            : raster::Rect{0, 0, scene.page->width - 1, scene.page->height - 1};
  const auto& indices = graphics ? screen_.palette() : replay_.on() ? replay_.closed_palette() : kDefaultPalette;
  std::copy(indices.begin(), indices.end(), scene.ega.begin());
  // In replay over text mode the page is the graphics screen closed last, still journaled.
  const Journal* journal = journaling_.journal();
  if (!graphics && !replay_.on()) {
    scene.no_journal = "the text screen has no journal";
  } else if (!journaling_.on() || !journal) {
    scene.no_journal = "the journal is off";
  } else {
    scene.journal = journal;
    if (replay_.on() && !target.on_hidden) {
      scene.as_of = replay_.view().cursor();
      if (const auto latest = replay_.view().latest_shown(*journal)) scene.marked = &journal->call_of(*latest);
    }
  }
  return picture_.lens().show(shown, scene);
}

}  // namespace rasterlab::device
