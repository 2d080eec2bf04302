// Files of pictures in the browser build, which has neither libpng nor giflib: PNG snapshots and
// GIF recordings are refused with a reason (the device shows it in the status line); the page
// saves pictures of the canvas itself.
// The recorder's members serve the real encoder, which this build leaves out.
#pragma clang diagnostic ignored "-Wunused-private-field"
#include "../../capture/gif_recorder.h"
#include "../../capture/png_file.h"

namespace rasterlab::capture {
namespace {

constexpr const char* kNoPng = "PNG files are not written in the browser; the page's Screenshot button saves the canvas";
constexpr const char* kNoGif = "GIF recording is not available in the browser";

}  // namespace

bool picture_files_available() { return false; }

bool write_indexed_png(const std::string&, const raster::Page&, const Palette&, std::string& error) {
  error = kNoPng;
  return false;
}

bool read_indexed_png(const std::string&, raster::Page&, Palette&, std::string& error) {
  error = kNoPng;
  return false;
}

struct GifRecorder::Writer {};

GifRecorder::GifRecorder() = default;
GifRecorder::~GifRecorder() = default;

bool GifRecorder::open(const std::string&, std::string& error) {
  error = kNoGif;
  return false;
}

bool GifRecorder::recording() const { return false; }
void GifRecorder::add(const raster::Page&, const Palette&, std::uint64_t) {}

bool GifRecorder::close(std::uint64_t, std::string& error) {
  error = kNoGif;
  return false;
}

}  // namespace rasterlab::capture
