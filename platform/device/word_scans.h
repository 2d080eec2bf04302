// Scans of page bytes a word (eight bytes) at a time, the journal's inner loops: where two ranges
// differ, where a run of one index ends, and the changes of a range against the journal's copy
// of it, recorded straight into the ring of changes.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "change_ring.h"

namespace rasterlab::device {

inline constexpr std::uint64_t kEveryByte = 0x0101010101010101ull;

inline std::uint64_t load_word(const std::uint8_t* p) {
  std::uint64_t w;
  std::memcpy(&w, p, sizeof w);
  return w;
}

// Where in a word loaded from memory its first nonzero byte lies (the lowest address is the
// lowest byte), for a word that has one.
static_assert(std::endian::native == std::endian::little);
inline std::size_t first_nonzero_byte(std::uint64_t word) {
  return static_cast<std::size_t>(std::countr_zero(word)) / 8;
}

// Whether n <= 16 bytes are equal: most ranges an outline or a line looks at are short and
// unchanged, so this is decided with two overlapping loads a side.
inline bool same_short(const std::uint8_t* a, const std::uint8_t* b, std::size_t n) {
  if (n >= 8) return load_word(a) == load_word(b) && load_word(a + n - 8) == load_word(b + n - 8);
  if (n >= 4) {
    std::uint32_t a1, a2, b1, b2;
    std::memcpy(&a1, a, 4);
    std::memcpy(&a2, a + n - 4, 4);
    std::memcpy(&b1, b, 4);
    std::memcpy(&b2, b + n - 4, 4);
    return a1 == b1 && a2 == b2;
  }
  if (n == 0) return true;
  return (a[0] == b[0]) & (a[n - 1] == b[n - 1]) & (a[n >> 1] == b[n >> 1]);  // all of 1 to 3 bytes
}

// Where a run that goes on at `from` ends, before `limit`. off(j) is the word of bytes at j with
// zero bytes where the run goes on; on(j) decides the last few bytes, which a word would read
// past. A few words first, since most runs are short, then a long one four words at a time.
template <class Off, class On>
std::size_t end_of_run(std::size_t from, std::size_t limit, Off off, On on) {
  std::size_t j = from;
  for (int words = 0; j + 8 <= limit && words < 8; j += 8, ++words) {
    if (const std::uint64_t d = off(j)) return j + first_nonzero_byte(d);
  }
  while (j + 32 <= limit && (off(j) | off(j + 8) | off(j + 16) | off(j + 24)) == 0) j += 32;
  for (; j + 8 <= limit; j += 8) {
    if (const std::uint64_t d = off(j)) return j + first_nonzero_byte(d);
  }
  while (j < limit && on(j)) ++j;
  return j;
}

// Where the run of bytes equal to `index` that goes on at `from` ends, before `limit`.
inline std::size_t end_of_equal(const std::uint8_t* bytes, std::size_t from, std::size_t limit, std::uint8_t index) {
  const std::uint64_t word = kEveryByte * index;
  return end_of_run(
      from, limit, [&](std::size_t j) { return load_word(bytes + j) ^ word; },
      [&](std::size_t j) { return bytes[j] == index; });
}

// The changes in bytes [start, limit) from the copy `seen` to the page `now`, in order, as runs
// of the ring's open call; the copy takes the page's bytes.
void record_changed_range(ChangeRing& ring, const std::uint8_t* now, std::uint8_t* seen, std::size_t start,
                          std::size_t limit);
// The changes in bytes [start, limit) of the copy `seen` to `index` throughout, as runs of the
// ring's open call; the caller then writes the index into the copy.
void record_solid_range(ChangeRing& ring, std::uint8_t* seen, std::size_t start, std::size_t limit,
                        std::uint8_t index);

}  // namespace rasterlab::device
