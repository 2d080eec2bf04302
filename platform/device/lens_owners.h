// Who last wrote each pixel, from the journal, fast enough to ask for a lens's worth of pixels
// every frame. A map per page holds the latest change (and the earliest) the map has seen at each
// pixel; it takes in only the changes recorded since it last looked. Asked about an earlier
// moment (replay), a pixel whose latest change came later is found by walking the journal back
// from that moment, looking only at the asked pixels and passing over whole blocks of changes
// that touched none of the tiles they lie in.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <vector>

#include "../raster/canvas.h"
#include "journal.h"

namespace rasterlab::device {

struct PixelWriter {
  enum class Kind : std::uint8_t {
    kKept,        // `change` wrote it last; the journal still keeps that change and its call
    kDropped,     // a change wrote it, but the journal has since let that change go
    kNotWritten,  // no change wrote it since the journal began
    kNotKept,     // no change the journal still keeps wrote it (older ones are not known here)
  };
  Kind kind = Kind::kNotKept;
  std::uint64_t change = 0;  // the change's sequence number, with kKept
};

class PixelOwners {
 public:
  // As of the journal's present.
  static constexpr std::uint64_t kPresent = ~std::uint64_t{0};

  // Everything seen goes: call when the journal is reset (a new graphics mode).
  void forget();
  // Takes in the changes of the calls the journal closed since the last look. Queries do it too.
  void follow(const Journal& journal);
  // Changes before this sequence number have been taken in.
  std::uint64_t followed() const { return followed_; }

  // The latest change to (x, y) of the page made before the change numbered `as_of` (kPresent:
  // up to the latest the journal closed).
  PixelWriter writer(const Journal& journal, int page, int x, int y, std::uint64_t as_of = kPresent);
  // The same for each pixel of the area (absolute, inclusive), row by row into `out`; pixels
  // outside the page are kNotWritten.
  void writers(const Journal& journal, int page, const raster::Rect& area, std::uint64_t as_of,
               std::vector<PixelWriter>& out);

 private:
  static constexpr std::uint64_t kNone = ~std::uint64_t{0};
  // A block of consecutive changes taken in, and the tiles of the pages they touched.
  static constexpr std::size_t kBlockRuns = 1024;
  static constexpr std::size_t kTileWords = 32;  // at most 2048 tiles over all pages
  using Tiles = std::array<std::uint64_t, kTileWords>;
  struct Block {
    std::uint64_t first = 0, end = 0;
    std::size_t runs = 0;
    Tiles tiles{};
  };
  // An asked pixel still looked for, walking back.
  struct Sought {
    std::size_t slot = 0;       // its place in the answer
    std::uint64_t floor = 0;    // no change of it before this one is kept or seen
  };

  bool same_journal(const Journal& journal) const;
  void restart(const Journal& journal);
  void take_in(int page, std::uint32_t position, std::uint32_t length, std::uint64_t first);
  void mark_tiles(Tiles& tiles, int page, std::uint32_t position, std::uint32_t length) const;
  std::size_t tile_of(int page, int x, int y) const;
  void walk_back(const Journal& journal, int page, const raster::Rect& area, std::uint64_t as_of,
                 std::vector<PixelWriter>& out);

  int width_ = 0, height_ = 0;
  int tile_shift_ = 5;
  int tiles_across_ = 0, tiles_down_ = 0;
  // Per page (empty until a change of it is seen): the latest and the earliest change at each pixel.
  std::array<std::vector<std::uint64_t>, Journal::kMostPages> latest_, earliest_;
  std::uint64_t from_ = 0;      // the first change seen: with 0, every change since the journal began
  std::uint64_t followed_ = 0;  // changes before this one are taken in
  PixelChange last_seen_;        // the change before followed_, to tell a journal reset since
  std::deque<Block> blocks_;
  const Journal* journal_ = nullptr;  // the journal followed
  // Reused by writers(): the pixels still looked for, and for each asked pixel whether it is one.
  std::vector<Sought> sought_;
  std::vector<char> pending_;
};

}  // namespace rasterlab::device
