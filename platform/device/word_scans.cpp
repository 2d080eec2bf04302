// The changes of a range of bytes against the journal's copy, a word at a time, straight into the
// ring when they fit before anything kept must go, else run by run.
#include "word_scans.h"

#include <algorithm>
#include <bit>

namespace rasterlab::device {
namespace {

constexpr std::uint64_t kLowSevenBits = 0x7F7F7F7F7F7F7F7Full, kHighBits = 0x8080808080808080ull;

// The high bit of each nonzero byte of a word.
std::uint64_t nonzero_bytes(std::uint64_t word) { return (((word & kLowSevenBits) + kLowSevenBits) | word) & kHighBits; }

// The runs of a word of eight pixels that changed from old_word to new_word, each added whole:
// a run starts at a changed pixel whose indices differ from the pixel before it or that follows
// one that kept its index. Indices are four bits, as the ring packs them. A word whose last
// pixel kept its index ends the run before it, as adding pixel by pixel would.
void add_runs_of_word(ChangeRing::Writer& writer, std::size_t at, std::uint64_t old_word, std::uint64_t new_word) {
  constexpr std::uint64_t kNibbles = 0x0F0F0F0F0F0F0F0Full, kLowBits = 0x0101010101010101ull;
  const std::uint64_t changed = nonzero_bytes(old_word ^ new_word);
  const std::uint64_t pairs = (old_word & kNibbles) | (new_word & kNibbles) << 4;
  // Pixels 1 to 7 with the indices of the pixel before them, both changed: a run goes on there.
  const std::uint64_t same_as_before = ~nonzero_bytes(pairs ^ pairs << 8) & kHighBits & ~std::uint64_t{0xFF};
  const std::uint64_t going_on = same_as_before & changed & changed << 8;
  for (std::uint64_t starts = changed & ~going_on; starts != 0; starts &= starts - 1) {
    const auto b = static_cast<std::size_t>(std::countr_zero(starts)) / 8;
    const std::uint64_t later = going_on >> 7 >> (8 * b) >> 8;  // a 1 at each byte going on after b
    const auto length = 1 + static_cast<std::size_t>(std::countr_zero(~later & kLowBits)) / 8;
    writer.add(at + b, static_cast<std::uint8_t>(old_word >> (8 * b)), static_cast<std::uint8_t>(new_word >> (8 * b)),
               length);
  }
  if ((changed >> 63) == 0) writer.gap();
}

// The changes in bytes [start, limit) of the copy, to the page's bytes or (kSolid) to `index`
// throughout, recorded straight into the ring; the copy takes the page's bytes (kSolid: the
// caller writes the index). Runs here are often a pixel or two long (a dotted fill over a
// picture, or a bar over one), so a word that is not one run is taken a byte at a time
// without branches; a word with no change is passed over, and long stretches of them a block at
// a time. The range must fit the ring's room for changes.
template <bool kSolid>
void record_bytes(ChangeRing& ring, const std::uint8_t* now, std::uint8_t* seen, std::size_t start,
                  std::size_t limit, std::uint8_t index) {
  ChangeRing::Writer writer(ring, limit - start);
  const std::uint64_t index_word = kEveryByte * index;
  auto after = [&](std::size_t k) { return kSolid ? index_word : load_word(now + k); };
  std::size_t k = start;
  for (; k + 8 <= limit; k += 8) {
    const std::uint64_t old_word = load_word(seen + k), new_word = after(k);
    if (old_word == new_word) {
      writer.gap();
      if constexpr (kSolid) {
        auto other = [&](std::size_t j) { return load_word(seen + j) ^ index_word; };
        while (limit - k >= 40 && (other(k + 8) | other(k + 16) | other(k + 24) | other(k + 32)) == 0) k += 32;
      } else {
        while (limit - k >= 72 && std::memcmp(now + k + 8, seen + k + 8, 64) == 0) k += 64;
      }
      continue;
    }
    const auto old_first = static_cast<std::uint8_t>(old_word), new_first = static_cast<std::uint8_t>(new_word);
    if (old_word == kEveryByte * old_first && new_word == kEveryByte * new_first) {
      // One index to another across the word, and on while whole words do the same.
      auto other = [&](std::size_t j) { return (load_word(seen + j) ^ old_word) | (after(j) ^ new_word); };
      std::size_t n = 8;
      while (limit - k - n >= 32 && (other(k + n) | other(k + n + 8) | other(k + n + 16) | other(k + n + 24)) == 0) {
        n += 32;
      }
      while (limit - k - n >= 8 && other(k + n) == 0) n += 8;
      writer.add(k, old_first, new_first, n);
      if constexpr (!kSolid) std::memcpy(seen + k, now + k, n);
      k += n - 8;  // the loop's step passes the last word of the run
      continue;
    }
    add_runs_of_word(writer, k, old_word, new_word);
    if constexpr (!kSolid) std::memcpy(seen + k, now + k, 8);
  }
  for (; k < limit; ++k) {
    const std::uint8_t o = seen[k], n = kSolid ? index : now[k];
    writer.add(k, o, n, 1, o != n);
    if constexpr (!kSolid) seen[k] = n;
  }
  writer.finish();
}

// Bytes [start, limit) recorded by record_bytes a piece at a time, as much as the ring has room
// for (a run goes on from one piece to the next); returns where it stopped: `limit`, or earlier
// when there is no room left before the oldest must go.
template <bool kSolid>
std::size_t record_pieces(ChangeRing& ring, const std::uint8_t* now, std::uint8_t* seen, std::size_t start,
                          std::size_t limit, std::uint8_t index) {
  while (start < limit) {
    const std::size_t room = ring.room_for_changes();
    if (room == 0) break;
    const std::size_t stop = start + std::min(room, limit - start);
    record_bytes<kSolid>(ring, now, seen, start, stop, index);
    start = stop;
  }
  return start;
}

// Where the run of pixels changed from old_index to new_index that goes on at `from` ends.
std::size_t same_run_end(const std::uint8_t* now, const std::uint8_t* seen, std::size_t from, std::size_t limit,
                         std::uint8_t old_index, std::uint8_t new_index) {
  const std::uint64_t new_word = kEveryByte * new_index, old_word = kEveryByte * old_index;
  // Bytes where either side differs from its index, a word at a time.
  return end_of_run(
      from, limit, [&](std::size_t j) { return (load_word(now + j) ^ new_word) | (load_word(seen + j) ^ old_word); },
      [&](std::size_t j) { return now[j] == new_index && seen[j] == old_index; });
}

}  // namespace

void record_changed_range(ChangeRing& ring, const std::uint8_t* now, std::uint8_t* seen, std::size_t start,
                          std::size_t limit) {
  if (limit - start <= 16 && same_short(now + start, seen + start, limit - start)) return;
  std::size_t i = record_pieces<false>(ring, now, seen, start, limit, 0);
  if (i == limit) return;
  // Not enough room before the oldest go: run by run, dropping as they go.
  // The next pixel that differs at or after i, or limit: a few words first, since most changes
  // lie close together, then whole blocks.
  auto difference = [&](std::size_t j) { return load_word(now + j) ^ load_word(seen + j); };
  auto next_difference = [&] {
    for (int words = 0; words < 8 && i + 8 <= limit; ++words, i += 8) {
      if (const std::uint64_t d = difference(i)) return i + first_nonzero_byte(d);
    }
    while (limit - i >= 512 && std::memcmp(now + i, seen + i, 512) == 0) i += 512;
    while (limit - i >= 64 && std::memcmp(now + i, seen + i, 64) == 0) i += 64;
    for (; i + 8 <= limit; i += 8) {
      if (const std::uint64_t d = difference(i)) return i + first_nonzero_byte(d);
    }
    while (i < limit && now[i] == seen[i]) ++i;
    return i;
  };
  ring.record_all(limit - start, [&](ChangeRing::Found& run) {
    i = next_difference();
    if (i == limit) return false;
    run.old_index = seen[i];
    run.new_index = now[i];
    const std::size_t stop = same_run_end(now, seen, i + 1, limit, run.old_index, run.new_index);
    std::memset(seen + i, run.new_index, stop - i);
    run.position = i;
    run.length = stop - i;
    i = stop;
    return true;
  });
}

void record_solid_range(ChangeRing& ring, std::uint8_t* seen, std::size_t start, std::size_t limit,
                        std::uint8_t index) {
  std::size_t i = record_pieces<true>(ring, nullptr, seen, start, limit, index);
  if (i == limit) return;
  // Not enough room before the oldest go: each run of one old index other than `index` in turn.
  ring.record_all(limit - start, [&](ChangeRing::Found& run) {
    i = end_of_equal(seen, i, limit, index);
    if (i == limit) return false;
    run.old_index = seen[i];
    run.new_index = index;
    const std::size_t stop = end_of_equal(seen, i + 1, limit, run.old_index);
    run.position = i;
    run.length = stop - i;
    i = stop;
    return true;
  });
}

}  // namespace rasterlab::device
