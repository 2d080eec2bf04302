// GIF recording with giflib: a global colour map of the first picture's palette, a local one for
// pictures shown in other colours, and frames cut to the changed rectangle.
#include "gif_recorder.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "../device/output_file.h"

namespace rasterlab::capture {
namespace {

constexpr int kColours = 16;
constexpr int kBitsPerColour = 4;

struct ColourMap {
  explicit ColourMap(const Palette& palette) {
    GifColorType colours[kColours];
    for (int i = 0; i < kColours; ++i) {
      colours[i].Red = static_cast<GifByteType>(palette[i] >> 16);
      colours[i].Green = static_cast<GifByteType>(palette[i] >> 8);
      colours[i].Blue = static_cast<GifByteType>(palette[i]);
    }
    map = GifMakeMapObject(kColours, colours);
  }
  ~ColourMap() { GifFreeMapObject(map); }
  ColourMap(const ColourMap&) = delete;
  ColourMap& operator=(const ColourMap&) = delete;
  ColorMapObject* map;
};

// The smallest rectangle holding every pixel where a and b differ; empty when they are equal.
raster::Rect changed_rect(const raster::Page& a, const raster::Page& b) {
  raster::Rect r{a.width, a.height, -1, -1};
  for (int y = 0; y < a.height; ++y) {
    const std::uint8_t* pa = a.row(y);
    const std::uint8_t* pb = b.row(y);
    if (std::memcmp(pa, pb, static_cast<std::size_t>(a.width)) == 0) continue;
    int left = 0;
    while (pa[left] == pb[left]) ++left;
    int right = a.width - 1;
    while (pa[right] == pb[right]) --right;
    r.left = std::min(r.left, left);
    r.right = std::max(r.right, right);
    r.top = std::min(r.top, y);
    r.bottom = y;
  }
  return r;
}

// An index that no changed pixel of the rectangle takes, to mark the unchanged ones as
// transparent (long runs of it compress well); -1 when every colour is needed.
int unused_index(const raster::Page& picture, const raster::Page& shown, const raster::Rect& r) {
  bool used[kColours] = {};
  for (int y = r.top; y <= r.bottom; ++y) {
    const std::uint8_t* p = picture.row(y);
    const std::uint8_t* q = shown.row(y);
    for (int x = r.left; x <= r.right; ++x) {
      if (p[x] != q[x]) used[p[x] & 15] = true;
    }
  }
  for (int i = kColours - 1; i >= 0; --i) {
    if (!used[i]) return i;
  }
  return -1;
}

// giflib's output: into the file, which keeps the reason of a failed write.
int write_to_file(GifFileType* gif, const GifByteType* data, int length) {
  auto* file = static_cast<device::OutputFile*>(gif->UserData);
  return file->write(data, static_cast<std::size_t>(length)) ? length : 0;
}

}  // namespace

// The open file and what it shows after the frames written so far.
struct GifRecorder::Writer {
  device::OutputFile file;  // renamed into place when the recording is finished
  GifFileType* gif = nullptr;
  raster::Page shown;            // the GIF's canvas after the frames written so far
  Palette shown_palette{};       // the colours every shown pixel was written with
  Palette global_palette{};
  int first_width = 0, first_height = 0;  // the logical screen in the header
  bool started = false;

  bool put_header(const raster::Page& first, const Palette& palette) {
    const ColourMap map(palette);
    if (EGifPutScreenDesc(gif, first.width, first.height, kBitsPerColour, 0, map.map) == GIF_ERROR) {
      return false;
    }
    // Loop forever (the application extension that viewers understand).
    static const char kLoop[] = "NETSCAPE2.0";
    const unsigned char forever[3] = {1, 0, 0};
    if (EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
        EGifPutExtensionBlock(gif, 11, kLoop) == GIF_ERROR ||
        EGifPutExtensionBlock(gif, 3, forever) == GIF_ERROR ||
        EGifPutExtensionTrailer(gif) == GIF_ERROR) {
      return false;
    }
    global_palette = palette;
    first_width = first.width;
    first_height = first.height;
    shown = raster::Page(first.width, first.height);
    started = true;
    return true;
  }

  // One frame: only the changed rectangle while size and colours stay; the whole canvas (grown to
  // hold the picture, the rest index 0) when either changes.
  bool put_frame(const raster::Page& picture, const Palette& palette, unsigned delay_cs) {
    if (!started && !put_header(picture, palette)) return false;
    raster::Rect rect;
    int transparent = NO_TRANSPARENT_COLOR;
    const bool same_size = picture.width == shown.width && picture.height == shown.height;
    const bool changes_only = same_size && palette == shown_palette && first_frame_written;
    if (changes_only) {
      rect = changed_rect(picture, shown);
      if (rect.empty()) rect = raster::Rect{0, 0, 0, 0};  // a frame must hold a pixel
      transparent = unused_index(picture, shown, rect);
    } else {
      const int width = std::max(shown.width, picture.width);
      const int height = std::max(shown.height, picture.height);
      raster::Page canvas(width, height);
      for (int y = 0; y < picture.height; ++y) {
        std::memcpy(canvas.row(y), picture.row(y), static_cast<std::size_t>(picture.width));
      }
      shown = std::move(canvas);
      rect = raster::Rect{0, 0, width - 1, height - 1};
    }
    GraphicsControlBlock control{DISPOSE_DO_NOT, false, static_cast<int>(delay_cs), transparent};
    GifByteType extension[4];
    const size_t length = EGifGCBToExtension(&control, extension);
    if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) == GIF_ERROR) {
      return false;
    }
    const int w = rect.right - rect.left + 1;
    const int h = rect.bottom - rect.top + 1;
    std::unique_ptr<ColourMap> local;
    if (palette != global_palette) local = std::make_unique<ColourMap>(palette);
    if (EGifPutImageDesc(gif, rect.left, rect.top, w, h, false, local ? local->map : nullptr) == GIF_ERROR) {
      return false;
    }
    std::vector<GifByteType> line(static_cast<std::size_t>(w));
    for (int y = rect.top; y <= rect.bottom; ++y) {
      std::uint8_t* row = shown.row(y) + rect.left;
      const std::uint8_t* source = changes_only ? picture.row(y) + rect.left : row;
      for (int x = 0; x < w; ++x) {
        const std::uint8_t colour = source[x] & 15;
        line[static_cast<std::size_t>(x)] =
            transparent >= 0 && colour == row[x] ? static_cast<GifByteType>(transparent) : colour;
        row[x] = colour;
      }
      if (EGifPutLine(gif, line.data(), w) == GIF_ERROR) return false;
    }
    shown_palette = palette;
    first_frame_written = true;
    return true;
  }

  bool first_frame_written = false;

  // Gives up the file: nothing of it is left.
  void discard() {
    if (gif) {
      int ignored = 0;
      EGifCloseFile(gif, &ignored);
      gif = nullptr;
    }
    file.abandon();
  }
};

GifRecorder::GifRecorder() = default;

GifRecorder::~GifRecorder() {
  std::string ignored;
  if (writer_) close(pending_since_, ignored);
}

bool GifRecorder::recording() const { return writer_ != nullptr; }

bool GifRecorder::open(const std::string& path, std::string& error) {
  if (writer_) close(pending_since_, error);
  auto writer = std::make_unique<Writer>();
  if (!writer->file.open(path, error)) return false;
  int code = 0;
  writer->gif = EGifOpen(&writer->file, write_to_file, &code);
  if (!writer->gif) {
    error = "cannot write " + path + ": " + GifErrorString(code);
    return false;  // the partial file goes with the writer
  }
  EGifSetGifVersion(writer->gif, true);
  writer_ = std::move(writer);
  path_ = path;
  error_.clear();
  has_pending_ = false;
  written_cs_ = 0;
  return true;
}

void GifRecorder::add(const raster::Page& picture, const Palette& palette, std::uint64_t now_ms) {
  if (!writer_ || picture.width <= 0 || picture.height <= 0) return;
  if (has_pending_) {
    if (palette == pending_palette_ && picture.width == pending_.width &&
        picture.pixels == pending_.pixels) {
      return;  // nothing new: the pending picture is shown longer
    }
    if (now_ms - pending_since_ >= kShortestFrameMs && !write_pending(now_ms)) {
      writer_->discard();  // recording() turns false; close() returns the reason
      writer_.reset();
      has_pending_ = false;
      return;
    }
  } else {
    first_ms_ = now_ms;
    pending_since_ = now_ms;
  }
  pending_ = picture;
  pending_palette_ = palette;
  has_pending_ = true;
}

// Writes the pending picture to be shown until until_ms; delays are rounded so that their sum
// keeps the real time.
bool GifRecorder::write_pending(std::uint64_t until_ms) {
  const std::uint64_t end_cs = (until_ms - first_ms_ + 5) / 10;
  const auto delay = static_cast<unsigned>(std::min<std::uint64_t>(end_cs - std::min(end_cs, written_cs_), 65535));
  if (!writer_->put_frame(pending_, pending_palette_, delay)) {
    error_ = writer_->file.failed() ? writer_->file.failure()
                                    : "cannot write " + path_ + ": " + GifErrorString(writer_->gif->Error);
    return false;
  }
  written_cs_ += delay;
  pending_since_ = until_ms;
  return true;
}

bool GifRecorder::close(std::uint64_t now_ms, std::string& error) {
  if (!writer_) {  // never opened, or given up after a failed write
    error = error_;
    return error_.empty();
  }
  if (has_pending_ && error_.empty()) {
    write_pending(std::max<std::uint64_t>(now_ms, pending_since_ + kLastFrameMs));
  }
  has_pending_ = false;
  const int width = writer_->shown.width, height = writer_->shown.height;
  const bool grown = writer_->started && (width != writer_->first_width || height != writer_->first_height);
  int code = 0;
  if (EGifCloseFile(writer_->gif, &code) == GIF_ERROR && error_.empty() && !writer_->file.failed()) {
    error_ = "cannot finish " + path_ + ": " + GifErrorString(code);
  }
  writer_->gif = nullptr;
  // The logical screen was written with the first picture's size; a larger later picture
  // widens it (bytes 6-9 of the file, little-endian).
  if (grown && error_.empty()) {
    const unsigned char size[4] = {static_cast<unsigned char>(width), static_cast<unsigned char>(width >> 8),
                                   static_cast<unsigned char>(height), static_cast<unsigned char>(height >> 8)};
    writer_->file.write_at(6, size, 4);
  }
  if (error_.empty()) {
    writer_->file.commit(error_);  // the trailer's write, too, is checked here
  } else {
    writer_->file.abandon();
  }
  writer_.reset();
  error = error_;
  return error_.empty();
}

}  // namespace rasterlab::capture
