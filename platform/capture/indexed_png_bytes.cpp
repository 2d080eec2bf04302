// PNG chunks with their CRC, and a zlib stream of stored blocks with its Adler-32.
#include "indexed_png_bytes.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace rasterlab::capture {
namespace {

constexpr std::size_t kStoredBlock = 65535;  // the most bytes one stored block holds

// The table holds the CRC of each byte value on its own, built on the first call, so the loop
// takes a byte per step instead of a bit. The register is inverted before and after, which also
// lets a caller pass an earlier result as crc and continue it over further bytes.
std::uint32_t crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  crc = ~crc;
  for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

// Most significant byte first, as PNG lengths, sizes and CRCs and the zlib checksum need it: 258
// goes out as 0, 0, 1, 2.
void put_u32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void put_chunk(std::vector<std::uint8_t>& out, std::string_view type, const std::vector<std::uint8_t>& data) {
  put_u32(out, static_cast<std::uint32_t>(data.size()));
  // The CRC covers the type and the data but not the length, so its start is taken after the
  // length is written.
  const std::size_t start = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  put_u32(out, crc32(out.data() + start, out.size() - start));
}

// The rows, each after its filter byte 0 (none), as a zlib stream of stored blocks.
std::vector<std::uint8_t> stored_zlib(const raster::Page& page) {
  std::vector<std::uint8_t> raw;
  raw.reserve(static_cast<std::size_t>(page.width + 1) * static_cast<std::size_t>(page.height));
  for (int y = 0; y < page.height; ++y) {
    raw.push_back(0);
    raw.insert(raw.end(), page.row(y), page.row(y) + page.width);
  }
  std::vector<std::uint8_t> z = {0x78, 0x01};  // deflate, 32 KiB window, no dictionary
  std::size_t at = 0;
  // The test comes last so that even an empty input gives one block, marked as final. A 640 by 350
  // page makes 641 * 350 = 224350 bytes: three blocks of 65535 and a last one of 27745.
  do {
    const std::size_t size = std::min(kStoredBlock, raw.size() - at);
    const bool last = at + size == raw.size();
    // Bit 0 marks the final block and the two type bits above it are 0 for stored. Stored data
    // ends on a byte boundary, so each header starts on a fresh byte.
    z.push_back(last ? 1 : 0);
    z.push_back(static_cast<std::uint8_t>(size & 0xFF));
    z.push_back(static_cast<std::uint8_t>(size >> 8));
    // The length is repeated with its bits inverted, low byte first, and a decoder rejects a block
    // where the two disagree.
    z.push_back(static_cast<std::uint8_t>(~size & 0xFF));
    z.push_back(static_cast<std::uint8_t>((~size >> 8) & 0xFF));
    z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(at), raw.begin() + static_cast<std::ptrdiff_t>(at + size));
    at += size;
  } while (at < raw.size());
  // Adler-32 runs over the uncompressed rows with their filter bytes, not over the block headers.
  // Reducing at each byte keeps both sums below 65521, so each fits its 16-bit half.
  std::uint32_t a = 1, b = 0;
  for (std::uint8_t byte : raw) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  put_u32(z, (b << 16) | a);
  return z;
}

}  // namespace

// The chunk order matters: the header comes first, and the palette must precede the image data
// that indexes it. Pixels are copied as they are, so each must be a valid index into the palette.
std::vector<std::uint8_t> indexed_png_bytes(const raster::Page& page, const Palette& palette) {
  std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> header;
  put_u32(header, static_cast<std::uint32_t>(page.width));
  put_u32(header, static_cast<std::uint32_t>(page.height));
  header.insert(header.end(), {8, 3, 0, 0, 0});  // 8 bits, palette, deflate, no filter choice, no interlace
  put_chunk(out, "IHDR", header);
  std::vector<std::uint8_t> colours;
  for (std::uint32_t rgb : palette) {
    colours.insert(colours.end(), {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                                   static_cast<std::uint8_t>(rgb)});
  }
  put_chunk(out, "PLTE", colours);
  put_chunk(out, "IDAT", stored_zlib(page));
  put_chunk(out, "IEND", {});
  return out;
}

}  // namespace rasterlab::capture
