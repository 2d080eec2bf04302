// Opening and closing graphics mode, error codes, pages, palette and the style settings.
#include <algorithm>
#include <string>

#include "graphics_access.h"

using rasterlab::device::Device;
using rasterlab::device::device_screen;
using rasterlab::device::graphics_device;
using rasterlab::device::graphics_screen;
using rasterlab::device::Screen;

namespace {

// One resolution and the number of pages that come with it, passed on to open_graphics by
// initgraph.
struct ModeSize {
  int width, height, pages;
};

// The modes each driver offers; false for a mode it does not have.
bool mode_size(int driver, int mode, ModeSize& size) {
  // On a false return size is not written, so callers must test the result before using it.
  if (driver != EGA && driver != VGA) return false;
  switch (mode) {
    case 0: size = {640, 200, 4}; return true;
    case 1: size = {640, 350, 2}; return true;
    case 2:
      // The two drivers share modes 0 and 1; mode 2 belongs to VGA alone, so EGA with mode 2 is
      // refused.
      if (driver != VGA) return false;
      size = {640, 480, 1};
      return true;
    default: return false;
  }
}

// Returns void so that a setter can record the code and leave in one statement, as in return
// set_error(grError).
void set_error(int code) { device_screen().result_code() = code; }

}  // namespace

void initgraph(int* graphdriver, int* graphmode, const char* /*pathtodriver: nothing is loaded*/) {
  Device& device = Device::get();
  // Either pointer may be null: a missing driver means detection, a missing mode means mode 0.
  int driver = graphdriver ? *graphdriver : DETECT;
  int mode = graphmode ? *graphmode : 0;
  // Detection picks both values, so a mode passed together with DETECT is ignored.
  if (driver == DETECT) {
    driver = VGA;
    mode = VGAHI;
  }
  int code = grOk;
  ModeSize size{};
  // The driver is tested before the mode so that an unknown driver gives grInvalidDriver;
  // mode_size alone returns false for both cases.
  if (driver != EGA && driver != VGA) {
    code = grInvalidDriver;
  } else if (!mode_size(driver, mode, size)) {
    code = grInvalidMode;
  } else {
    code = device.open_graphics(size.width, size.height, size.pages);
  }
  // Written on success too, so a code left by an earlier call does not survive a successful
  // opening.
  device.screen().result_code() = code;
  if (code != grOk) {
    // A failure is reported twice: through graphresult and in the caller's driver variable, which
    // now holds the error code instead of a driver. The mode variable is left alone, and a caller
    // that retries must set the driver again.
    if (graphdriver) *graphdriver = code;
    return;
  }
  // Hands back what was really opened, which matters after detection.
  if (graphdriver) *graphdriver = driver;
  if (graphmode) *graphmode = mode;
}

int graphresult() {
  int& code = device_screen().result_code();
  // The code is copied before the reset because code is a reference to the stored value. Reading
  // clears it: a second call gives grOk unless something failed in between, so callers should keep
  // the result.
  const int result = code;
  code = grOk;
  return result;
}

const char* grapherrormsg(int errorcode) {
  // The text lives in one static string that each call rewrites. The returned pointer is good
  // until the next call, and a caller that needs two messages must copy the first.
  static std::string message;
  switch (errorcode) {
    case grOk: message = "No error"; break;
    case grNoInitGraph: message = "Graphics mode is not open (call initgraph first)"; break;
    case grNotDetected:
      message = "No graphics display available";
      // The device's own explanation is added only when there is one, so the message never ends in
      // a bare colon.
      if (!Device::get().display_error().empty()) message += ": " + Device::get().display_error();
      break;
    case grFileNotFound: message = "Graphics driver file not found"; break;
    case grInvalidDriver: message = "Unsupported graphics driver (use 0 to detect, 3 or 9)"; break;
    case grNoLoadMem: message = "Not enough memory to load the graphics driver"; break;
    case grNoScanMem: message = "Not enough memory for the scan fill"; break;
    case grNoFloodMem: message = "Not enough memory for the flood fill"; break;
    case grFontNotFound: message = "Font not found"; break;
    case grNoFontMem: message = "Not enough memory to load the font"; break;
    case grInvalidMode: message = "Unsupported graphics mode for this driver"; break;
    case grError: message = "Graphics error: invalid argument"; break;
    case grIOerror: message = "Graphics input/output error"; break;
    case grInvalidFont: message = "Invalid font file"; break;
    case grInvalidFontNum: message = "Invalid font number"; break;
    default: message = "Unknown graphics error " + std::to_string(errorcode); break;
  }
  return message.c_str();
}

void closegraph() { Device::get().close_graphics(); }

// The largest valid coordinate, not the size: a 640-wide screen gives 639.
int getmaxx() { return device_screen().width() - 1; }
int getmaxy() { return device_screen().height() - 1; }
int getmaxcolor() { return 15; }

// Keeps the low four bits instead of reporting an error: 17 becomes 1 and -1 becomes 15.
void setcolor(int color) { device_screen().state().colour = color & 15; }
int getcolor() { return device_screen().state().colour; }

void setbkcolor(int color) {
  Screen* screen = graphics_screen();
  if (!screen) return;
  // No pixel is rewritten. Pixels of value 0 are looked up through entry 0, so changing that entry
  // recolours them.
  screen->palette()[0] = rasterlab::device::kDefaultPalette[color & 15];
  screen->state().background = color & 15;
  screen->mark_changed();  // what is drawn already shows in the new colour
}

int getbkcolor() { return device_screen().state().background; }

void setpalette(int entry, int color) {
  Screen* screen = graphics_screen();
  if (!screen) return;
  if (entry < 0 || entry > 15) return set_error(grError);
  // Six bits are kept here, unlike the four of a drawing colour, because an entry holds a palette
  // value and not an index: 64 becomes 0.
  screen->palette()[entry] = static_cast<std::uint8_t>(color & 63);
  screen->mark_changed();
}

void setlinestyle(int linestyle, unsigned pattern, int thickness) {
  auto& s = device_screen().state();
  // The checks come before any write, so a refused call leaves the whole previous style in place.
  if (linestyle < SOLID_LINE || linestyle > USERBIT_LINE || thickness < 1 || thickness > 3) {
    return set_error(grError);
  }
  s.line_style = linestyle;
  // The pattern argument counts only for USERBIT_LINE; with other styles the stored pattern is
  // kept. Its low 16 bits are used.
  if (linestyle == USERBIT_LINE) s.line_pattern = static_cast<std::uint16_t>(pattern);
  s.thickness = thickness;
}

void setfillstyle(int pattern, int color) {
  auto& s = device_screen().state();
  // USER_FILL is refused here because it needs the eight bytes that setfillpattern supplies.
  if (pattern < EMPTY_FILL || pattern >= USER_FILL) return set_error(grError);
  s.fill_pattern = pattern;
  s.fill_colour = color & 15;
}

void setfillpattern(const char* upattern, int color) {
  auto& s = device_screen().state();
  if (!upattern) return set_error(grError);
  // Reads exactly eight bytes, zeros included, so upattern is not treated as a terminated string.
  // They are copied, and the caller may reuse its buffer afterwards.
  std::copy(upattern, upattern + 8, s.user_fill.begin());
  s.fill_pattern = USER_FILL;
  s.fill_colour = color & 15;
}

void setaspectratio(int xasp, int yasp) {
  // Both must be positive: aspect_radius divides by yasp, and a zero there would stop the program.
  if (xasp <= 0 || yasp <= 0) return set_error(grError);
  auto& s = device_screen().state();
  s.xasp = xasp;
  s.yasp = yasp;
}

void getaspectratio(int* xasp, int* yasp) {
  const auto& s = device_screen().state();
  if (xasp) *xasp = s.xasp;
  if (yasp) *yasp = s.yasp;
}

// Mode 1 turns xor on; every other value turns it off without an error.
void setwritemode(int mode) { device_screen().state().xor_lines = mode == 1; }

void setviewport(int left, int top, int right, int bottom, int clip) {
  Screen* screen = graphics_screen();
  if (!screen) return;
  // Bounds are inclusive and in page coordinates, whatever viewport is set now. Equal edges are
  // allowed and give a viewport one pixel wide or high; a refused call changes nothing.
  if (left < 0 || top < 0 || right >= screen->width() || bottom >= screen->height() || left > right || top > bottom) {
    return set_error(grError);
  }
  screen->state().viewport = {left, top, right, bottom, clip != 0};
  screen->viewport_changed();
  // The position is relative to the viewport, so the old one would mean a different place. It
  // restarts at the new top-left corner.
  screen->state().cp_x = screen->state().cp_y = 0;
}

void setactivepage(int page) {
  Screen* screen = graphics_screen();
  if (!screen) return;
  // Pages count from 0: with four pages, 3 is the last one accepted.
  if (page < 0 || page >= screen->page_count()) return set_error(grError);
  screen->set_active(page);
}

void setvisualpage(int page) {
  Device* d = graphics_device();
  if (!d) return;
  if (page < 0 || page >= d->screen().page_count()) return set_error(grError);
  // Goes through the Device, not the Screen as setactivepage does, which is why this function asks
  // for graphics_device.
  d->set_visual(page);
}
