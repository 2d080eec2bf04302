// GIF encoding without giflib, writing what giflib writes: the same header, descriptors and
// extension blocks, and the same LZW stream (greedy matching, a clear code first, code widths
// raised as giflib raises them, the table cleared when it is full, 255-byte data blocks).
#include "gif_lib.h"

#include <cstdint>
#include <cstring>
#include <new>
#include <unordered_map>
#include <vector>

namespace {

constexpr int kLargestCode = 4095;  // 12-bit codes
constexpr int kNoCode = -1;         // no prefix yet: the image's first pixel starts one

// The fewest bits, at least 1, that can number count colours: 16 gives 4, and 6 gives 3.
int bit_size(int count) {
  int bits = 1;
  while ((1 << bits) < count) ++bits;
  return bits;
}

}  // namespace

// Owned by its GifFileType and freed in EGifCloseFile. The fields below the screen's are set
// afresh by EGifPutImageDesc and then carried from one EGifPutLine call to the next, because a run
// of pixels may cross the end of a line.
struct GifEncoderState {
  OutputFunc write = nullptr;
  bool gif89 = false;
  bool screen_written = false;
  int global_bits = 0;  // of the global colour map; 0 without one
  // The image being written.
  long pixels_left = 0;
  int bits_per_pixel = 0;
  // next_code is the code the next table entry gets, and code_limit is 1 << code_bits. With 16
  // colours an image starts at clear 16, end 17, next 18, width 5 and limit 32.
  int clear_code = 0, end_code = 0, next_code = 0, code_bits = 0, code_limit = 0;
  int prefix = kNoCode;
  std::unordered_map<std::uint32_t, int> table;  // (prefix << 8) + pixel -> code
  std::uint32_t bit_buffer = 0;
  int bits_held = 0;
  std::vector<GifByteType> block;  // the data block being filled, up to 255 bytes
};

namespace {

// All output passes through here. A count from the output function other than length is a failure,
// recorded in Error for EGifCloseFile or the caller to report.
bool put(GifFileType* gif, const void* data, int length) {
  if (gif->Private->write(gif, static_cast<const GifByteType*>(data), length) == length) return true;
  gif->Error = E_GIF_ERR_WRITE_FAILED;
  return false;
}

bool put_byte(GifFileType* gif, int byte) {
  const auto b = static_cast<GifByteType>(byte);
  return put(gif, &b, 1);
}

// Low byte first, the order of all 16-bit numbers in a GIF.
bool put_word(GifFileType* gif, int word) {
  const GifByteType bytes[2] = {static_cast<GifByteType>(word & 0xFF), static_cast<GifByteType>((word >> 8) & 0xFF)};
  return put(gif, bytes, 2);
}

bool put_map(GifFileType* gif, const ColorMapObject* map) {
  for (int i = 0; i < map->ColorCount; ++i) {
    const GifByteType rgb[3] = {map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue};
    if (!put(gif, rgb, 3)) return false;
  }
  return true;
}

// One byte of compressed data into the current block, written out when it holds 255.
bool put_data_byte(GifFileType* gif, GifByteType byte) {
  std::vector<GifByteType>& block = gif->Private->block;
  // A full block is written only when another byte arrives, so the block being filled is never
  // empty after this call and flush_data has the last one left to write, even one of exactly 255
  // bytes.
  if (block.size() == 255) {
    const GifByteType length = 255;
    if (!put(gif, &length, 1) || !put(gif, block.data(), 255)) return false;
    block.clear();
  }
  block.push_back(byte);
  return true;
}

// The last block and the empty block that ends the image's data.
bool flush_data(GifFileType* gif) {
  GifEncoderState& s = *gif->Private;
  // The last round may hold fewer than 8 bits. They go out as a whole byte with zeros above them,
  // and bits_held can drop below zero, hence the reset after the loop.
  while (s.bits_held > 0) {
    if (!put_data_byte(gif, static_cast<GifByteType>(s.bit_buffer & 0xFF))) return false;
    s.bit_buffer >>= 8;
    s.bits_held -= 8;
  }
  s.bits_held = 0;
  s.bit_buffer = 0;
  if (!s.block.empty()) {
    const auto length = static_cast<GifByteType>(s.block.size());
    if (!put(gif, &length, 1) || !put(gif, s.block.data(), length)) return false;
    s.block.clear();
  }
  return put_byte(gif, 0);
}

// One code at the current width, least significant bits first; the width grows once the next
// code to be made no longer fits in it.
bool put_code(GifFileType* gif, int code) {
  GifEncoderState& s = *gif->Private;
  // At most 7 bits are left over from earlier codes, so with a 12-bit code the buffer holds no
  // more than 19 of its 32 bits.
  s.bit_buffer |= static_cast<std::uint32_t>(code) << s.bits_held;
  s.bits_held += s.code_bits;
  while (s.bits_held >= 8) {
    if (!put_data_byte(gif, static_cast<GifByteType>(s.bit_buffer & 0xFF))) return false;
    s.bit_buffer >>= 8;
    s.bits_held -= 8;
  }
  // This runs before the caller adds its table entry, so the width lags by one code as the
  // decoder's does. With 16 colours, the code sent while next_code is 32 still takes 5 bits, and
  // the one after it takes 6.
  if (s.next_code >= s.code_limit && code <= kLargestCode) s.code_limit = 1 << ++s.code_bits;
  return true;
}

// Back to the state right after a clear code. Call it only once the clear code is out, since that
// code must still be sent at the old width.
void reset_codes(GifEncoderState& s) {
  s.next_code = s.end_code + 1;
  s.code_bits = s.bits_per_pixel + 1;
  s.code_limit = 1 << s.code_bits;
  s.table.clear();
}

}  // namespace

// Nothing is written yet. On failure the result is null and the reason goes to error, if given;
// otherwise the caller owns the result until EGifCloseFile.
GifFileType* EGifOpen(void* user_data, OutputFunc write, int* error) {
  auto* gif = new (std::nothrow) GifFileType{0, user_data, nullptr};
  if (gif) gif->Private = new (std::nothrow) GifEncoderState;
  if (!gif || !gif->Private) {
    delete gif;
    if (error) *error = E_GIF_ERR_NOT_ENOUGH_MEM;
    return nullptr;
  }
  gif->Private->write = write;
  if (error) *error = 0;
  return gif;
}

void EGifSetGifVersion(GifFileType* gif, bool gif89) { gif->Private->gif89 = gif89; }

int EGifPutScreenDesc(GifFileType* gif, int width, int height, int colour_resolution, int background,
                      const ColorMapObject* map) {
  GifEncoderState& s = *gif->Private;
  if (s.screen_written) {
    gif->Error = E_GIF_ERR_HAS_SCRN_DSCR;
    return GIF_ERROR;
  }
  const char* version = s.gif89 ? "GIF89a" : "GIF87a";
  // Bit 7 says a colour map follows, bits 4 to 6 hold the colour resolution less 1, and the low
  // three bits the map's size in bits less 1. Resolution 4 with 16 colours gives 0x80 + 0x30 + 3 =
  // 0xB3.
  const int packed = (map ? 0x80 : 0) | ((colour_resolution - 1) << 4) | (map ? map->BitsPerPixel - 1 : 0x07);
  if (!put(gif, version, 6) || !put_word(gif, width) || !put_word(gif, height) || !put_byte(gif, packed) ||
      !put_byte(gif, background) || !put_byte(gif, 0) || (map && !put_map(gif, map))) {
    return GIF_ERROR;
  }
  // Images without a map of their own take their code size from this, so the screen must be
  // described before them.
  s.global_bits = map ? map->BitsPerPixel : 0;
  s.screen_written = true;
  return GIF_OK;
}

int EGifPutExtensionLeader(GifFileType* gif, int code) {
  return put_byte(gif, 0x21) && put_byte(gif, code) ? GIF_OK : GIF_ERROR;
}

// Goes between EGifPutExtensionLeader and EGifPutExtensionTrailer, once for each block. The length
// is sent as one byte, so a block holds at most 255 bytes.
int EGifPutExtensionBlock(GifFileType* gif, int length, const void* data) {
  return put_byte(gif, length) && put(gif, data, length) ? GIF_OK : GIF_ERROR;
}

int EGifPutExtensionTrailer(GifFileType* gif) { return put_byte(gif, 0) ? GIF_OK : GIF_ERROR; }

int EGifPutExtension(GifFileType* gif, int code, int length, const void* data) {
  // Code 0 leaves out the introducer and the label and writes just a block and its terminator.
  const bool written = (code == 0 ? put_byte(gif, length)
                                  : put_byte(gif, 0x21) && put_byte(gif, code) && put_byte(gif, length)) &&
                       put(gif, data, length) && put_byte(gif, 0);
  return written ? GIF_OK : GIF_ERROR;
}

// Packs the four bytes of a graphics control block, without its length or terminator; extension
// needs room for them. Disposal 1, no transparency and a delay of 300 give 4, 44, 1, 255: the
// delay is 1 * 256 + 44, and the index 255 is ignored because bit 0 is clear.
size_t EGifGCBToExtension(const GraphicsControlBlock* control, GifByteType* extension) {
  extension[0] = static_cast<GifByteType>((control->TransparentColor == NO_TRANSPARENT_COLOR ? 0 : 0x01) |
                                          (control->UserInputFlag ? 0x02 : 0) |
                                          ((control->DisposalMode & 0x07) << 2));
  extension[1] = static_cast<GifByteType>(control->DelayTime & 0xFF);
  extension[2] = static_cast<GifByteType>((control->DelayTime >> 8) & 0xFF);
  extension[3] = static_cast<GifByteType>(control->TransparentColor);
  return 4;
}

int EGifPutImageDesc(GifFileType* gif, int left, int top, int width, int height, bool interlace,
                     const ColorMapObject* map) {
  GifEncoderState& s = *gif->Private;
  const int bits = map ? map->BitsPerPixel : s.global_bits;
  // Checked before any byte goes out, so a refused image leaves the stream as it was.
  if (bits == 0) {
    gif->Error = E_GIF_ERR_NO_COLOR_MAP;
    return GIF_ERROR;
  }
  const int packed = (map ? 0x80 : 0) | (interlace ? 0x40 : 0) | (map ? map->BitsPerPixel - 1 : 0);
  if (!put_byte(gif, 0x2C) || !put_word(gif, left) || !put_word(gif, top) || !put_word(gif, width) ||
      !put_word(gif, height) || !put_byte(gif, packed) || (map && !put_map(gif, map))) {
    return GIF_ERROR;
  }
  s.pixels_left = static_cast<long>(width) * height;
  // GIF allows no LZW code size below 2, so a two-colour image is coded as if it had four colours,
  // with clear code 4 and end code 5.
  s.bits_per_pixel = bits < 2 ? 2 : bits;
  if (!put_byte(gif, s.bits_per_pixel)) return GIF_ERROR;
  s.clear_code = 1 << s.bits_per_pixel;
  s.end_code = s.clear_code + 1;
  reset_codes(s);
  s.prefix = kNoCode;
  s.bit_buffer = 0;
  s.bits_held = 0;
  s.block.clear();
  // The stream opens with a clear code, which tells the decoder to start from an empty table. The
  // state is reset first because this code needs the starting width.
  return put_code(gif, s.clear_code) ? GIF_OK : GIF_ERROR;
}

// Lines may be any length, as long as together they make width * height pixels. With 16 colours,
// pixels 5 5 5 go like this: the first becomes the prefix; the second finds no entry, so 5 is
// sent, the pair becomes code 18 and the prefix is 5 again; the third matches, so the prefix
// becomes 18. The end then sends 18 and the end code 17.
int EGifPutLine(GifFileType* gif, GifPixelType* line, int length) {
  GifEncoderState& s = *gif->Private;
  if (length > s.pixels_left) {
    gif->Error = E_GIF_ERR_DATA_TOO_BIG;
    return GIF_ERROR;
  }
  s.pixels_left -= length;
  const int mask = (1 << s.bits_per_pixel) - 1;
  int i = 0;
  if (s.prefix == kNoCode && length > 0) s.prefix = line[i++] & mask;
  for (; i < length; ++i) {
    const int pixel = line[i] & mask;
    // Pixels are masked to 8 bits or fewer, so prefix and pixel never overlap and each pair has a
    // key of its own.
    const std::uint32_t key = (static_cast<std::uint32_t>(s.prefix) << 8) + static_cast<std::uint32_t>(pixel);
    if (const auto found = s.table.find(key); found != s.table.end()) {
      s.prefix = found->second;
      continue;
    }
    if (!put_code(gif, s.prefix)) return GIF_ERROR;
    s.prefix = pixel;
    // The table is cleared before code 4095 would be given out, so codes never need a 13th bit.
    // The prefix survives the clear: it is a bare pixel, which has a code in any table.
    if (s.next_code >= kLargestCode) {
      if (!put_code(gif, s.clear_code)) return GIF_ERROR;
      reset_codes(s);
    } else {
      s.table.emplace(key, s.next_code++);
    }
  }
  // The last expected pixel ends the image by itself: the pending prefix, the end code and the
  // remaining data go out here, with no separate call.
  if (s.pixels_left == 0) {
    if (!put_code(gif, s.prefix) || !put_code(gif, s.end_code) || !flush_data(gif)) return GIF_ERROR;
  }
  return GIF_OK;
}

// Frees gif whether or not the trailer byte could be written, so it must not be used afterwards.
// The error is copied out before the delete.
int EGifCloseFile(GifFileType* gif, int* error) {
  if (!gif) return GIF_ERROR;
  const bool written = put_byte(gif, 0x3B);
  if (error) *error = written ? 0 : gif->Error;
  delete gif->Private;
  delete gif;
  return written ? GIF_OK : GIF_ERROR;
}

ColorMapObject* GifMakeMapObject(int colour_count, const GifColorType* colours) {
  const int bits = bit_size(colour_count);
  // A GIF map's size is stored as a power of two, so only 2, 4, 8 and so on up to 256 pass. A
  // count of 6 needs 3 bits, and 8 is not 6, so it gives null.
  if (colour_count <= 0 || colour_count > 256 || colour_count != (1 << bits)) return nullptr;
  auto* map = new (std::nothrow) ColorMapObject{colour_count, bits, nullptr};
  // The entries start as zeros, so a map made without colours is all black.
  if (map) map->Colors = new (std::nothrow) GifColorType[static_cast<std::size_t>(colour_count)]{};
  if (!map || !map->Colors) {
    delete map;
    return nullptr;
  }
  if (colours) std::memcpy(map->Colors, colours, sizeof(GifColorType) * static_cast<std::size_t>(colour_count));
  return map;
}

void GifFreeMapObject(ColorMapObject* map) {
  if (!map) return;
  delete[] map->Colors;
  delete map;
}

const char* GifErrorString(int error) {
  switch (error) {
    case E_GIF_ERR_WRITE_FAILED: return "Failed to write to given file";
    case E_GIF_ERR_HAS_SCRN_DSCR: return "Screen descriptor has already been set";
    case E_GIF_ERR_NO_COLOR_MAP: return "Neither global nor local color map";
    case E_GIF_ERR_DATA_TOO_BIG: return "Number of pixels bigger than width * height";
    case E_GIF_ERR_NOT_ENOUGH_MEM: return "Failed to allocate required memory";
    default: return "Unknown error";
  }
}
