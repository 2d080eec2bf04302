// Picture files in the browser build, which has neither libpng nor giflib: screenshots and
// snapshots are the native build's indexed PNGs, made in memory (capture/indexed_png_bytes.h),
// and recordings come from the native recorder over capture/own_gif. Files go into the runtime's
// file system; each one committed is offered to the user by the page (web_glue.js).
#include "../../capture/indexed_png_bytes.h"
#include "../../capture/png_file.h"
#include "../output_file.h"

namespace rasterlab::capture {

bool picture_files_available() { return true; }

bool write_indexed_png(const std::string& path, const raster::Page& page, const Palette& palette,
                       std::string& error) {
  device::OutputFile file;
  if (!file.open(path, error)) return false;
  const std::vector<std::uint8_t> bytes = indexed_png_bytes(page, palette);
  file.write(bytes.data(), bytes.size());
  return file.commit(error);
}

bool read_indexed_png(const std::string&, raster::Page&, Palette&, std::string& error) {
  error = "PNG files are not read in the browser";
  return false;
}

}  // namespace rasterlab::capture
