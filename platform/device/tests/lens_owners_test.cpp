// Who last wrote a pixel, as of the present or an earlier change: small journals whose every
// change is numbered by hand, with pages, an open call, a ring that dropped its oldest changes
// and a reset.
#include "device/lens_owners.h"

#include <gtest/gtest.h>

#include <vector>

#include "lens_drawing.h"

namespace rasterlab::device {
namespace {

using Kind = PixelWriter::Kind;
using lens_testing::Drawing;
constexpr std::uint64_t kNow = PixelOwners::kPresent;

// On an 8 x 5 page, the changes numbered as recorded:
//   bar(1, 1, 4, 2) in 9:   (1..4, 1) are 0-3, (1..4, 2) are 4-7
//   putpixel(3, 4, 12):     8
//   bar(2, 2, 3, 4) in 5:   (2, 2) 9, (3, 2) 10, (2, 3) 11, (3, 3) 12, (2, 4) 13, (3, 4) 14
void three_calls(Drawing& d, int page = 0) {
  d.bar(1, 1, 4, 2, 9, page);
  d.putpixel(3, 4, 12, page);
  d.bar(2, 2, 3, 4, 5, page);
}

struct Asked {
  int x, y;
  std::uint64_t as_of;
  Kind kind;
  std::uint64_t change;  // with kKept
};

void expect_answers(PixelOwners& owners, const Journal& journal, int page, const std::vector<Asked>& table) {
  for (const Asked& a : table) {
    const PixelWriter w = owners.writer(journal, page, a.x, a.y, a.as_of);
    EXPECT_EQ(w.kind, a.kind) << "(" << a.x << ", " << a.y << ") as of " << a.as_of;
    if (a.kind == Kind::kKept) {
      EXPECT_EQ(w.change, a.change) << "(" << a.x << ", " << a.y << ") as of " << a.as_of;
    }
  }
}

TEST(LensOwners, TheLatestWriterAsOfAnyChange) {
  Drawing d(8, 5, 1);
  three_calls(d);
  ASSERT_EQ(d.journal.next(), 15u);
  PixelOwners owners;
  expect_answers(owners, d.journal, 0,
                 {
                     // The present.
                     {1, 1, kNow, Kind::kKept, 0},
                     {4, 2, kNow, Kind::kKept, 7},
                     {2, 2, kNow, Kind::kKept, 9},  // the second bar over the first
                     {3, 4, kNow, Kind::kKept, 14},  // the second bar over the pixel
                     {3, 3, kNow, Kind::kKept, 12},
                     {0, 0, kNow, Kind::kNotWritten, 0},
                     {7, 4, kNow, Kind::kNotWritten, 0},
                     {-1, 0, kNow, Kind::kNotWritten, 0},  // off the page
                     {8, 4, kNow, Kind::kNotWritten, 0},
                     // Before the second bar: what it covered shows its earlier writers.
                     {2, 2, 9, Kind::kKept, 5},
                     {3, 4, 9, Kind::kKept, 8},
                     {3, 3, 9, Kind::kNotWritten, 0},
                     {1, 1, 9, Kind::kKept, 0},
                     // Within the second bar: its own changes so far, the pixel still below.
                     {3, 4, 14, Kind::kKept, 8},
                     {2, 4, 14, Kind::kKept, 13},
                     {2, 2, 10, Kind::kKept, 9},
                     // Within the first bar, and before anything.
                     {2, 2, 5, Kind::kNotWritten, 0},
                     {1, 2, 5, Kind::kKept, 4},
                     {1, 1, 0, Kind::kNotWritten, 0},
                 });
}

TEST(LensOwners, AnAreaRowByRow) {
  Drawing d(8, 5, 1);
  three_calls(d);
  PixelOwners owners;
  std::vector<PixelWriter> out;
  owners.writers(d.journal, 0, raster::Rect{1, 1, 3, 2}, kNow, out);
  const std::uint64_t now[] = {0, 1, 2, 4, 9, 10};
  ASSERT_EQ(out.size(), 6u);
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(out[i].kind, Kind::kKept) << i;
    EXPECT_EQ(out[i].change, now[i]) << i;
  }
  owners.writers(d.journal, 0, raster::Rect{1, 1, 3, 2}, 9, out);
  const std::uint64_t before[] = {0, 1, 2, 4, 5, 6};
  for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(out[i].change, before[i]) << i;
}

// Changes of the other page come between: the walk back passes over them.
TEST(LensOwners, EachPageHasItsOwnWriters) {
  Drawing d(8, 5, 2);
  d.putpixel(2, 2, 7, 1);  // 0
  three_calls(d, 0);       // 1-15
  d.putpixel(2, 2, 3, 1);  // 16
  PixelOwners owners;
  expect_answers(owners, d.journal, 1,
                 {
                     {2, 2, kNow, Kind::kKept, 16},
                     {2, 2, 16, Kind::kKept, 0},
                     {2, 2, 0, Kind::kNotWritten, 0},
                     {1, 1, kNow, Kind::kNotWritten, 0},
                 });
  expect_answers(owners, d.journal, 0,
                 {
                     {2, 2, kNow, Kind::kKept, 10},
                     {2, 2, 10, Kind::kKept, 6},
                 });
  EXPECT_EQ(owners.writer(d.journal, 2, 2, 2).kind, Kind::kNotWritten);  // no such page
}

// The changes of a call still being recorded have no entry yet: they count once it is closed.
TEST(LensOwners, AnOpenCallCountsWhenItCloses) {
  Drawing d(8, 5, 1);
  three_calls(d);
  PixelOwners owners;
  d.pages[0].row(0)[0] = 4;
  d.journal.begin("putpixel", {0, 0, 4}, 0, d.pages[0], nullptr);
  d.journal.pixel(0, 0);
  EXPECT_EQ(owners.writer(d.journal, 0, 0, 0).kind, Kind::kNotWritten);
  d.journal.end();
  const PixelWriter w = owners.writer(d.journal, 0, 0, 0);
  EXPECT_EQ(w.kind, Kind::kKept);
  EXPECT_EQ(w.change, 15u);
}

// A ring of 10 changes keeps 5-14. Followed as the drawing went, the map knows which pixels the
// dropped changes wrote; first asked afterwards, it knows only what is kept.
TEST(LensOwners, ARingThatDroppedItsOldestChanges) {
  {
    Drawing d(8, 5, 1, 10);
    PixelOwners owners;
    d.bar(1, 1, 4, 2, 9);
    owners.follow(d.journal);
    d.putpixel(3, 4, 12);
    owners.follow(d.journal);
    d.bar(2, 2, 3, 4, 5);
    ASSERT_EQ(d.journal.first_kept(), 5u);
    expect_answers(owners, d.journal, 0,
                   {
                       {1, 1, kNow, Kind::kDropped, 0},
                       {1, 2, kNow, Kind::kDropped, 0},
                       {4, 2, kNow, Kind::kKept, 7},
                       {2, 2, kNow, Kind::kKept, 9},
                       {0, 0, kNow, Kind::kNotWritten, 0},
                       {2, 2, 9, Kind::kKept, 5},
                       {1, 1, 9, Kind::kDropped, 0},
                   });
  }
  {
    Drawing d(8, 5, 1, 10);
    three_calls(d);
    ASSERT_EQ(d.journal.first_kept(), 5u);
    PixelOwners owners;
    expect_answers(owners, d.journal, 0,
                   {
                       {1, 1, kNow, Kind::kNotKept, 0},
                       {1, 2, kNow, Kind::kNotKept, 0},
                       {0, 0, kNow, Kind::kNotKept, 0},
                       {4, 2, kNow, Kind::kKept, 7},
                       {2, 2, kNow, Kind::kKept, 9},
                       {2, 2, 9, Kind::kKept, 5},
                       {2, 2, 5, Kind::kNotKept, 0},
                   });
  }
}

// A reset starts the numbers again: the new drawing's writers, none of the old ones, also when
// the new drawing has more changes than the old had.
TEST(LensOwners, AJournalResetIsNoticed) {
  Drawing d(8, 5, 1);
  three_calls(d);
  PixelOwners owners;
  EXPECT_EQ(owners.writer(d.journal, 0, 3, 4).change, 14u);
  ASSERT_TRUE(d.journal.reset(8, 5, 1));
  d.bar(0, 0, 7, 2, 3);  // rows 0-2: changes 0-23
  expect_answers(owners, d.journal, 0,
                 {
                     {3, 4, kNow, Kind::kNotWritten, 0},
                     {1, 1, kNow, Kind::kKept, 9},
                     {2, 2, kNow, Kind::kKept, 18},
                     {2, 2, 18, Kind::kNotWritten, 0},
                 });
  owners.forget();  // as the device does on a reset
  EXPECT_EQ(owners.writer(d.journal, 0, 7, 2).change, 23u);
}

// Over a thousand runs elsewhere between the asked moment and the pixels' writers: the walk back
// goes through blocks of changes that touched other tiles.
TEST(LensOwners, TheWalkBackPassesOverChangesElsewhere) {
  Drawing d(256, 64, 1, 100000);
  for (int x = 0; x < 256; ++x) d.putpixel(x, 10, 1);                     // changes x
  for (int k = 0; k < 3000; ++k) d.putpixel(k % 256, 60, 2 + (k / 256) % 2);  // 256 + k
  for (int x = 0; x < 256; ++x) d.putpixel(x, 10, 2);                     // 3256 + x
  PixelOwners owners;
  std::vector<PixelWriter> out;
  const raster::Rect area{90, 8, 110, 12};
  for (const std::uint64_t as_of : {std::uint64_t{3256}, std::uint64_t{3356}, kNow}) {
    owners.writers(d.journal, 0, area, as_of, out);
    ASSERT_EQ(out.size(), 21u * 5u);
    for (int y = 8; y <= 12; ++y) {
      for (int x = 90; x <= 110; ++x) {
        const PixelWriter& w = out[static_cast<std::size_t>((y - 8) * 21 + (x - 90))];
        if (y != 10) {
          EXPECT_EQ(w.kind, Kind::kNotWritten) << x << ", " << y;
          continue;
        }
        const auto ux = static_cast<std::uint64_t>(x);
        const std::uint64_t expected = as_of == 3256 ? ux : as_of == 3356 ? (x < 100 ? 3256 + ux : ux) : 3256 + ux;
        EXPECT_EQ(w.kind, Kind::kKept);
        EXPECT_EQ(w.change, expected) << x << " as of " << as_of;
      }
    }
  }
  // Row 60 before change 1256 (k < 1000): the last lap that reached x.
  expect_answers(owners, d.journal, 0,
                 {
                     {5, 60, 1256, Kind::kKept, 256 + 5 + 3 * 256},
                     {250, 60, 1256, Kind::kKept, 256 + 250 + 2 * 256},
                     {5, 60, kNow, Kind::kKept, 256 + 5 + 11 * 256},
                 });
}

}  // namespace
}  // namespace rasterlab::device
