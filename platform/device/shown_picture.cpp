// The window's picture composed of the screen and its extras.
#include "shown_picture.h"

namespace rasterlab::device {
namespace {

constexpr unsigned kBlinkMs = 267;  // the text cursor is lit, then dark, this long each

}  // namespace

bool ShownPicture::cursor_lit(std::uint64_t now, bool shown) const {
  return cursor_blinks_ && shown && (now / kBlinkMs) % 2 == 0;
}

Frame ShownPicture::compose(const Frame& screen, const DisplayExtras& extras) {
  const bool composed = extras.hidden || !extras.help.empty() || !extras.footer.empty() || extras.marker_x >= 0 ||
                        !extras.source.lines.empty() || !extras.corner_label.empty() || extras.cursor.width > 0;
  Frame shown = composed ? compose_display(screen, extras, composed_) : screen;
  screen_top_ = extras.hidden ? kLabelBand : 0;
  layout_.screen = raster::Rect{0, screen_top_, screen.width - 1, screen_top_ + screen.height - 1};
  layout_.hidden = extras.hidden ? raster::Rect{screen.width + kPageGap, kLabelBand,
                                                screen.width + kPageGap + extras.hidden->width - 1,
                                                kLabelBand + extras.hidden->height - 1}
                                 : raster::Rect{};
  // At 4:3 the screen's height becomes three quarters of its width; a band above it grows alike.
  if (aspect_ && screen.height > 0) shown.shown_height = shown.height * (screen.width * 3 / 4) / screen.height;
  return shown;
}

}  // namespace rasterlab::device
