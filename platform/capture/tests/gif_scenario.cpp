// The recording: a screen that fills in small changes, a change of colours (a local map), a
// picture of noise whose codes fill the LZW table several times over, a frame with no colour to
// spare for transparency, another screen size (a second file) and back.
#include "gif_scenario.h"

#include <cstdint>

#include "capture/gif_recorder.h"

namespace rasterlab::capture {
namespace {

constexpr Palette kColours = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                              0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

}  // namespace

bool record_scenario(const std::string& path, std::string& error) {
  GifRecorder recorder;
  if (!recorder.open(path, error)) return false;
  std::uint64_t now = 0;
  raster::Page page(640, 350);
  recorder.add(page, kColours, now);
  for (int step = 0; step < 12; ++step) {  // a growing block
    for (int y = 100; y < 100 + step * 9; ++y) {
      for (int x = 200; x < 200 + step * 13; ++x) page.row(y)[x] = static_cast<std::uint8_t>(1 + step % 15);
    }
    recorder.add(page, kColours, now += 37 + step);
  }
  Palette other = kColours;
  other[1] = 0x3F2A15;
  recorder.add(page, other, now += 250);
  std::uint32_t noise = 12345;
  for (std::uint8_t& pixel : page.pixels) {
    noise = noise * 1103515245u + 12345u;
    pixel = static_cast<std::uint8_t>((noise >> 16) & 15);
  }
  recorder.add(page, other, now += 480);
  for (int x = 0; x < 16; ++x) page.row(7)[x] = static_cast<std::uint8_t>(15 - (page.row(7)[x] + 1) % 16);
  recorder.add(page, other, now += 21);
  recorder.add(raster::Page(640, 480), kColours, now += 600);
  recorder.add(page, other, now += 1234);
  return recorder.close(now + 66, error);
}

}  // namespace rasterlab::capture
