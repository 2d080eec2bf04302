// The comparison's picture written with libpng into an output file that is renamed into place.
#include "palette_png.h"

#include <png.h>

#include "device/output_file.h"

namespace launcher {
namespace {

// Encodes a page of palette indices as an 8-bit palette PNG, with libpng's output passed to an
// OutputFile by write_to_file. A failed write raises a libpng error, and on_png_error keeps the
// message and jumps back to the setjmp in write_palette_png, where the cleanup is done. The file
// is committed only after the PNG has been finished.
void write_to_file(png_structp png, png_bytep data, png_size_t length) {
  auto* file = static_cast<rasterlab::device::OutputFile*>(png_get_io_ptr(png));
  if (!file->write(data, length)) png_error(png, "write failed");
}
void flush_nothing(png_structp) {}  // the file is flushed once, when it is committed
void on_png_error(png_structp png, png_const_charp message) {
  *static_cast<std::string*>(png_get_error_ptr(png)) = message;
  // libpng requires its error handler not to return, so this must leave by the jump.
  png_longjmp(png, 1);
}
void ignore_png_warning(png_structp, png_const_charp) {}

}  // namespace

bool write_palette_png(const std::string& path, const rasterlab::raster::Page& page,
                       const std::vector<std::uint32_t>& palette, std::string& error) {
  if (palette.empty() || palette.size() > 256) {
    error = "cannot write " + path + ": a palette holds 1 to 256 colours";
    return false;
  }
  rasterlab::device::OutputFile file;
  if (!file.open(path, error)) return false;
  std::string png_message;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &png_message, on_png_error, ignore_png_warning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // Covers both failures: info is also null when png is, and the destroy call accepts a null png.
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    error = "out of memory writing " + path;
    return false;  // the partial file goes with `file`
  }
  png_color colours[256];
  // Set before the first call that can raise an error, as the handler jumps here. The file's own
  // failure is reported in preference to the general libpng message.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    error = file.failed() ? file.failure() : "cannot write " + path + ": " + png_message;
    return false;
  }
  png_set_write_fn(png, &file, write_to_file, flush_nothing);
  png_set_IHDR(png, info, static_cast<png_uint_32>(page.width), static_cast<png_uint_32>(page.height), 8,
               PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  for (std::size_t i = 0; i < palette.size(); ++i) {
    // The casts keep the low eight bits of each shift: 0xFF4040 becomes 255, 64, 64.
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

}  // namespace launcher
