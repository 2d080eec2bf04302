// The shared pieces of rasterlab compare's tests run for real.
#include "compare_run.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>

namespace launcher::testing {

// Each run is a small script fed to /bin/sh as its input, so arguments must arrive already quoted,
// as segment returns them. Because exec replaces the shell, the status that comes back is the
// command's own. A test then matches the output against counts_text and loads the written PNG
// through read_picture.
rasterlab::testing::RunResult rasterlab_with(const std::string& args, const std::string& before) {
  rasterlab::testing::RunOptions options;
  options.input = before + "\nexec '" + RASTERLAB_COMMAND + "' " + args + "\n";
  return rasterlab::testing::run_program("/bin/sh", options);
}

// For ends "0 0 5 0" and method 2 this gives '0 0 5 0 4{Enter}2{Enter}x'; the single quotes keep
// it one shell word.
std::string segment(const std::string& ends, int method) {
  return "'" + ends + " 4{Enter}" + std::to_string(method) + "{Enter}x'";
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

std::string counts_text(const PixelCounts& c) {
  return "  only in the first run   " + std::to_string(c.only_first) + "\n  only in the second run  " +
         std::to_string(c.only_second) + "\n  in both                 " + std::to_string(c.both) + "\n";
}

bool read_picture(const std::string& path, IndexedPicture& picture) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports an error by jumping back here, so a damaged file frees both structs, closes the
  // file and returns false, perhaps with picture partly filled.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return false;
  }
  png_init_io(png, file);
  png_read_info(png, info);
  const bool indexed = png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE && png_get_bit_depth(png, info) == 8;
  picture.width = static_cast<int>(png_get_image_width(png, info));
  picture.height = static_cast<int>(png_get_image_height(png, info));
  png_colorp colours = nullptr;
  int count = 0;
  png_get_PLTE(png, info, &colours, &count);
  picture.palette.clear();
  for (int i = 0; i < count; ++i) {
    picture.palette.push_back((std::uint32_t{colours[i].red} << 16) | (std::uint32_t{colours[i].green} << 8) |
                              colours[i].blue);
  }
  picture.pixels.assign(static_cast<std::size_t>(picture.width) * picture.height, 0);
  // Rows of another format may need more than width bytes, so they are not read and the pixels
  // stay 0.
  for (int y = 0; y < picture.height && indexed; ++y) {
    png_read_row(png, picture.pixels.data() + static_cast<std::size_t>(y) * picture.width, nullptr);
  }
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(file);
  return indexed;
}

}  // namespace launcher::testing
