// GIF recording with giflib: per screen size one file, each with a global colour map of its first
// picture's palette, a local one for pictures shown in other colours, and frames cut to the
// changed rectangle. Each file keeps its latest picture back until the next one of its size
// arrives or the recording ends, since only then is it known how long that picture stays.
#include "gif_recorder.h"

#include <gif_lib.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "../files/output_file.h"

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

// giflib's output goes into the file, which keeps the reason of a failed write.
int write_to_file(GifFileType* gif, const GifByteType* data, int length) {
  auto* file = static_cast<device::OutputFile*>(gif->UserData);
  return file->write(data, static_cast<std::size_t>(length)) ? length : 0;
}

}  // namespace

// One file: the pictures of one screen size, and what its canvas shows after the frames written.
struct GifRecorder::Writer {
  std::string path;
  device::OutputFile file;  // under its final name only once finished
  GifFileType* gif = nullptr;
  int width = 0, height = 0;  // its screen size; 0 until the first picture is kept
  raster::Page shown;         // the canvas after the frames written so far
  Palette shown_palette{};    // the colours every shown pixel was written with
  Palette global_palette{};
  bool started = false;       // the header is written
  raster::Page held;          // the latest picture kept, not written yet
  Palette held_palette{};
  std::uint64_t held_ms = 0;  // how long it was on view
  bool has_held = false;
  std::uint64_t shown_ms = 0;    // on-view time of the frames written
  std::uint64_t written_cs = 0;  // their delays, in centiseconds

  ~Writer() {
    int ignored = 0;
    if (gif) EGifCloseFile(gif, &ignored);  // the file itself is left out unless finished
  }

  bool open(std::string& error) {
    if (!file.open(path, error)) return false;
    int code = 0;
    gif = EGifOpen(&file, write_to_file, &code);
    if (!gif) {
      error = "cannot write " + path + ": " + GifErrorString(code);
      return false;
    }
    EGifSetGifVersion(gif, true);
    return true;
  }

  std::string failure() const {
    return file.failed() ? file.failure() : "cannot write " + path + ": " + GifErrorString(gif->Error);
  }

  bool put_header(const Palette& palette) {
    const ColourMap map(palette);
    if (EGifPutScreenDesc(gif, width, height, kBitsPerColour, 0, map.map) == GIF_ERROR) return false;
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
    shown = raster::Page(width, height);
    started = true;
    return true;
  }

  // One frame: only the changed rectangle while the colours stay; the whole picture first and
  // when they change.
  bool put_frame(const raster::Page& picture, const Palette& palette, unsigned delay_cs) {
    const bool first = !started;
    if (first && !put_header(palette)) return false;
    raster::Rect rect{0, 0, width - 1, height - 1};
    int transparent = NO_TRANSPARENT_COLOR;
    const bool changes_only = !first && palette == shown_palette;
    if (changes_only) {
      rect = changed_rect(picture, shown);
      if (rect.empty()) rect = raster::Rect{0, 0, 0, 0};  // a frame must hold a pixel
      transparent = unused_index(picture, shown, rect);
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
      const std::uint8_t* source = picture.row(y) + rect.left;
      for (int x = 0; x < w; ++x) {
        const std::uint8_t colour = source[x] & 15;
        line[static_cast<std::size_t>(x)] =
            transparent >= 0 && colour == row[x] ? static_cast<GifByteType>(transparent) : colour;
        row[x] = colour;
      }
      if (EGifPutLine(gif, line.data(), w) == GIF_ERROR) return false;
    }
    shown_palette = palette;
    return true;
  }

  // Writes the held picture as on view for ms; delays are rounded so that their sum keeps the
  // file's time.
  bool write_held(std::uint64_t ms) {
    shown_ms += ms;
    const std::uint64_t end_cs = (shown_ms + 5) / 10;
    const auto delay = static_cast<unsigned>(std::min<std::uint64_t>(end_cs - std::min(end_cs, written_cs), 65535));
    if (!put_frame(held, held_palette, delay)) return false;
    written_cs += delay;
    has_held = false;
    return true;
  }

  // Takes the picture (swapped out of `picture`) as the latest, writing the one before it.
  bool keep(raster::Page& picture, const Palette& palette, std::uint64_t ms) {
    if (has_held && !write_held(held_ms)) return false;
    std::swap(held, picture);
    held_palette = palette;
    held_ms = ms;
    has_held = true;
    return true;
  }

  // Writes the held picture for at least kLastFrameMs and the end of the file; false with a
  // reason. The file takes its name only at its commit.
  bool complete(std::string& error) {
    if (has_held && !write_held(std::max<std::uint64_t>(held_ms, kLastFrameMs))) {
      error = failure();
      return false;
    }
    int code = 0;
    const int closed = EGifCloseFile(gif, &code);
    gif = nullptr;
    if (file.failed()) {
      error = file.failure();
      return false;
    }
    if (closed == GIF_ERROR) {
      error = "cannot finish " + path + ": " + GifErrorString(code);
      return false;
    }
    return true;
  }
};

GifRecorder::GifRecorder() = default;

GifRecorder::~GifRecorder() {
  std::string ignored;
  if (!writers_.empty()) close(pending_since_, ignored);
}

bool GifRecorder::recording() const { return !writers_.empty() && error_.empty(); }

std::string GifRecorder::path_for(const std::string& first, int n) {
  if (n <= 1) return first;
  const std::string number = "-" + std::to_string(n);
  const std::string extension = ".gif";
  if (first.size() > extension.size() && first.ends_with(extension)) {
    return first.substr(0, first.size() - extension.size()) + number + extension;
  }
  return first + number;
}

bool GifRecorder::open(const std::string& path, std::string& error) {
  if (!writers_.empty()) {
    std::string ignored;
    close(pending_since_, ignored);
  }
  auto writer = std::make_unique<Writer>();
  writer->path = path;
  if (!writer->open(error)) return false;
  writers_.push_back(std::move(writer));
  // A device or a pipe (/dev/stdout) takes one stream: there is no name beside it for another.
  struct stat existing {};
  further_files_ = ::stat(path.c_str(), &existing) != 0 || S_ISREG(existing.st_mode);
  path_ = path;
  paths_ = {path};
  error_.clear();
  has_pending_ = has_before_ = before_other_size_ = false;
  return true;
}

// The file of this picture's size: the first file until it has a size, then one per size;
// nullptr when a picture of that size is left out, or (with error_ set) when its file cannot be
// started.
GifRecorder::Writer* GifRecorder::writer_for(const raster::Page& picture) {
  for (const auto& writer : writers_) {
    if (writer->width == picture.width && writer->height == picture.height) return writer.get();
  }
  Writer* first = writers_.front().get();
  if (first->width == 0) {
    first->width = picture.width;
    first->height = picture.height;
    return first;
  }
  if (!further_files_) return nullptr;
  auto writer = std::make_unique<Writer>();
  writer->path = path_for(path_, static_cast<int>(writers_.size()) + 1);
  if (!writer->open(error_)) return nullptr;
  writer->width = picture.width;
  writer->height = picture.height;
  paths_.push_back(writer->path);
  writers_.push_back(std::move(writer));
  return writers_.back().get();
}

bool GifRecorder::keep_pending(std::uint64_t shown_ms) {
  Writer* writer = writer_for(pending_);
  if (!writer) return error_.empty();
  if (!writer->keep(pending_, pending_palette_, shown_ms)) {
    error_ = writer->failure();
    return false;
  }
  return true;
}

void GifRecorder::add(const raster::Page& picture, const Palette& palette, std::uint64_t now_ms) {
  if (!recording() || picture.width <= 0 || picture.height <= 0) return;
  if (has_pending_) {
    if (palette == pending_palette_ && picture.width == pending_.width &&
        picture.pixels == pending_.pixels) {
      return;  // nothing new: the pending picture is shown longer
    }
    const bool other_size = picture.width != pending_.width || picture.height != pending_.height;
    if (now_ms - pending_since_ >= kShortestFrameMs) {
      if (!keep_pending(now_ms - pending_since_)) return;
      pending_since_ = now_ms;
      has_before_ = false;
    } else if (other_size) {
      std::swap(before_, pending_);  // left out, unless the recording ends on the next picture
      before_palette_ = pending_palette_;
      has_before_ = true;
    }
    before_other_size_ = other_size;
  } else {
    pending_since_ = now_ms;
  }
  pending_ = picture;
  pending_palette_ = palette;
  has_pending_ = true;
}

// A failure leaves out every file not yet given its name, and is what close says.
bool GifRecorder::close(std::uint64_t now_ms, std::string& error) {
  if (writers_.empty()) {
    error = error_;
    return error_.empty();
  }
  if (has_pending_ && error_.empty()) {
    const std::uint64_t shown = now_ms - std::min(now_ms, pending_since_);
    if (shown >= kShortestFrameMs || !before_other_size_) {
      keep_pending(shown);
    } else if (has_before_) {
      // The run ended as soon as it showed another screen (at full speed, all in no time): it
      // ends on the picture before, which was left out only for being replaced so soon.
      std::swap(pending_, before_);
      pending_palette_ = before_palette_;
      keep_pending(0);
    }
  }
  for (const auto& writer : writers_) {
    std::string failure;
    if (error_.empty() && !writer->complete(failure)) error_ = failure;
  }
  for (const auto& writer : writers_) {
    std::string failure;
    if (error_.empty() && !writer->file.commit(failure)) error_ = failure;
  }
  writers_.clear();  // the files not committed go with their writers
  has_pending_ = has_before_ = false;
  error = error_;
  return error_.empty();
}

}  // namespace rasterlab::capture
