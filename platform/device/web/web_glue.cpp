// What the page reads from the device itself: the text screen's rows, which it gives screen
// readers in text mode, the lines of replay, which it shows as text beside the picture, and the
// lens's words on the pixel under the pointer.
#include <emscripten.h>

#include <string>

#include "../device.h"
#include "web_glue.h"

extern "C" EMSCRIPTEN_KEEPALIVE const char* rasterlab_web_text_rows() {
  static std::string rows;
  rows.clear();
  rasterlab::device::Device& device = rasterlab::device::Device::get();
  if (device.graphics_open()) return "";
  for (int r = 1; r <= rasterlab::console::TextScreen::kRows; ++r) rows += device.screen().row_text(r) + '\n';
  return rows.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* rasterlab_web_replay_lines() {
  static std::string lines;
  lines.clear();
  const rasterlab::device::Device& device = rasterlab::device::Device::get();
  if (!device.replaying()) return "";
  for (const std::string& line : device.replay_lines()) lines += line + '\n';
  return lines.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* rasterlab_web_lens_lines() {
  static std::string lines;
  lines.clear();
  const rasterlab::device::Lens& lens = rasterlab::device::Device::get().lens();
  if (lens.place() == rasterlab::device::LensPlace::kOff) return "";
  for (const std::string& line : lens.lines()) lines += line + '\n';
  return lines.c_str();
}
