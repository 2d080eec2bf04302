// GIF files read back with giflib for the tests of recordings: the logical screen, the frames,
// their delays, and what a viewer shows at the end.
#pragma once

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "pixel_art.h"

namespace rasterlab::testing {

struct GifContents {
  bool read = false;
  int width = 0, height = 0;  // the logical screen
  int frames = 0;
  int centiseconds = 0;
  bool frames_inside = true;  // every frame lies within the logical screen
  std::vector<std::uint32_t> last;  // 0xRRGGBB per pixel after the last frame
};

inline GifContents read_gif(const std::string& path) {
  GifContents out;
  int error = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
  if (!gif) {
    ADD_FAILURE() << "no GIF at " << path << ": " << GifErrorString(error);
    return out;
  }
  if (DGifSlurp(gif) != GIF_OK) {
    ADD_FAILURE() << "cannot read " << path;
    DGifCloseFile(gif, &error);
    return out;
  }
  out.read = true;
  out.width = gif->SWidth;
  out.height = gif->SHeight;
  out.frames = gif->ImageCount;
  out.last.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height), 0);
  for (int i = 0; i < gif->ImageCount; ++i) {
    const SavedImage& image = gif->SavedImages[i];
    const GifImageDesc& d = image.ImageDesc;
    GraphicsControlBlock control{};
    if (DGifSavedExtensionToGCB(gif, i, &control) == GIF_OK) out.centiseconds += control.DelayTime;
    if (d.Left < 0 || d.Top < 0 || d.Left + d.Width > out.width || d.Top + d.Height > out.height) {
      out.frames_inside = false;
      continue;
    }
    const ColorMapObject* map = d.ColorMap ? d.ColorMap : gif->SColorMap;
    for (int y = 0; y < d.Height; ++y) {
      for (int x = 0; x < d.Width; ++x) {
        const int index = image.RasterBits[y * d.Width + x];
        if (index == control.TransparentColor) continue;
        const GifColorType& c = map->Colors[index];
        out.last[static_cast<std::size_t>((d.Top + y) * out.width + d.Left + x)] =
            (static_cast<std::uint32_t>(c.Red) << 16) | (c.Green << 8) | c.Blue;
      }
    }
  }
  DGifCloseFile(gif, &error);
  return out;
}

// A snapshot's pixels in the colours they show.
inline std::vector<std::uint32_t> colours_of(const Snapshot& snapshot) {
  std::vector<std::uint32_t> out;
  for (std::uint8_t index : snapshot.page.pixels) out.push_back(snapshot.palette[index & 15]);
  return out;
}

}  // namespace rasterlab::testing
