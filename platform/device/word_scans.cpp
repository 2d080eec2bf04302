// The changes of a range of bytes against the journal's copy, a word at a time, straight into the
// ring when they fit before anything kept must go, else run by run.
#include "word_scans.h"

#include <algorithm>

namespace rasterlab::device {
namespace {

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
    for (std::size_t b = 0; b < 8; ++b) {
      const auto o = static_cast<std::uint8_t>(old_word >> (8 * b)), n = static_cast<std::uint8_t>(new_word >> (8 * b));
      writer.add(k + b, o, n, 1, o != n);
    }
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
