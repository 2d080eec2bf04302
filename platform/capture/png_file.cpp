// Indexed PNG reading and writing with libpng.
#include "png_file.h"

#include <png.h>
#include <zlib.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "../files/output_file.h"

namespace rasterlab::capture {
namespace {

// unique_ptr calls its deleter only for a non-null pointer, so a failed fopen never reaches
// fclose.
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// libpng's output goes into the file, which keeps the reason of a failed write; its errors come
// back here instead of being printed.
void write_to_file(png_structp png, png_bytep data, png_size_t length) {
  auto* file = static_cast<device::OutputFile*>(png_get_io_ptr(png));
  // png_error does not return: it calls on_png_error, which jumps back to the setjmp in
  // write_indexed_png.
  if (!file->write(data, length)) png_error(png, "write failed");
}
void flush_nothing(png_structp) {}  // the file is flushed once, when it is committed
// The message is copied into the caller's string before the jump, since libpng may build it in a
// buffer of its own. The handler must not return, as libpng counts on its errors ending the call.
void on_png_error(png_structp png, png_const_charp message) {
  *static_cast<std::string*>(png_get_error_ptr(png)) = message;
  png_longjmp(png, 1);
}
void ignore_png_warning(png_structp, png_const_charp) {}

}  // namespace

bool picture_files_available() { return true; }

bool write_indexed_png(const std::string& path, const raster::Page& page, const Palette& palette,
                       std::string& error) {
  return write_indexed_png(path, page, std::span<const std::uint32_t>(palette), error);
}

bool write_indexed_png(const std::string& path, const raster::Page& page, std::span<const std::uint32_t> palette,
                       std::string& error) {
  if (palette.empty() || palette.size() > 256) {
    error = "cannot write " + path + ": a palette holds 1 to 256 colours";
    return false;
  }
  device::OutputFile file;
  if (!file.open(path, error)) return false;
  std::string png_message;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &png_message, on_png_error, ignore_png_warning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    error = "out of memory writing " + path;
    return false;  // the partial file goes with `file`
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    error = file.failed() ? file.failure() : "cannot write " + path + ": " + png_message;
    return false;
  }
  png_set_write_fn(png, &file, write_to_file, flush_nothing);
  // Screens are runs of one index, much of each row repeating the row above: the Up filter turns
  // those repeats into runs of zeros, and run-length deflate finds runs at about half the cost of
  // the default level's match search, for snapshots about a tenth larger on the whole (up to
  // three times on a scene of dithered fills, still a dozen kilobytes).
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
  png_set_compression_strategy(png, Z_RLE);
  png_set_IHDR(png, info, static_cast<png_uint_32>(page.width), static_cast<png_uint_32>(page.height), 8,
               PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_color colours[256];
  for (std::size_t i = 0; i < palette.size(); ++i) {
    colours[i].red = static_cast<png_byte>(palette[i] >> 16);
    colours[i].green = static_cast<png_byte>(palette[i] >> 8);
    colours[i].blue = static_cast<png_byte>(palette[i]);
  }
  png_set_PLTE(png, info, colours, static_cast<int>(palette.size()));
  png_write_info(png, info);
  for (int y = 0; y < page.height; ++y) {
    png_write_row(png, const_cast<png_bytep>(page.row(y)));
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return file.commit(error);
}

bool read_indexed_png(const std::string& path, raster::Page& page, Palette& palette,
                      std::string& error) {
  File file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    error = "cannot open " + path;
    return false;
  }
  // Without handlers of our own, libpng prints its message and then jumps to the setjmp below.
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    error = "out of memory reading " + path;
    return false;
  }
  // A file cut short can end up here after page and palette were already replaced, so callers must
  // not use either when the result is false.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    error = "cannot read " + path + " as a PNG";
    return false;
  }
  png_init_io(png, file.get());
  png_read_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  // Checked before the page is made: rows of 1, 2 or 4 bits would not hold one byte per pixel, and
  // the size limit bounds the memory taken.
  if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE || png_get_bit_depth(png, info) != 8 ||
      width > 4096 || height > 4096) {
    png_destroy_read_struct(&png, &info, nullptr);
    error = path + " is not an 8-bit indexed PNG of a screen";
    return false;
  }
  png_colorp colours = nullptr;
  int count = 0;
  png_get_PLTE(png, info, &colours, &count);
  // A PNG palette may have fewer than 16 entries; the rest stay black.
  palette.fill(0);
  for (int i = 0; i < count && i < 16; ++i) {
    palette[i] = (static_cast<std::uint32_t>(colours[i].red) << 16) |
                 (static_cast<std::uint32_t>(colours[i].green) << 8) | colours[i].blue;
  }
  page = raster::Page(static_cast<int>(width), static_cast<int>(height));
  for (png_uint_32 y = 0; y < height; ++y) png_read_row(png, page.row(static_cast<int>(y)), nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

}  // namespace rasterlab::capture
