// What the page reads from the program itself: the text screen's rows, which it gives screen
// readers in text mode, the lines of replay, which it shows as text beside the picture, and the
// lens's words on the pixel under the pointer, as the backend last took them from the device.
#include <emscripten.h>

#include "web_glue.h"

std::string& rasterlab::device::page_text_rows() {
  static std::string rows;
  return rows;
}

std::string& rasterlab::device::page_replay_lines() {
  static std::string lines;
  return lines;
}

std::string& rasterlab::device::page_lens_lines() {
  static std::string lines;
  return lines;
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* rasterlab_web_text_rows() {
  return rasterlab::device::page_text_rows().c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* rasterlab_web_replay_lines() {
  return rasterlab::device::page_replay_lines().c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* rasterlab_web_lens_lines() {
  return rasterlab::device::page_lens_lines().c_str();
}
