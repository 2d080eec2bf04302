// The journal on a small page: stepping back k changes shows the page as it was k changes
// before, forward again the present; changes are grouped by call; the ring drops the oldest.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device/journal.h"
#include "device/replay_view.h"
#include "pixel_art.h"

namespace {

using rasterlab::device::Journal;
using rasterlab::device::ReplayView;
using rasterlab::raster::Page;
using rasterlab::testing::page_from_art;
using rasterlab::testing::pixels_match;

struct Point {
  int x, y;
};

// Draws on an 8 x 5 page the way primitives do (pixels written in a known order) and journals
// each call; keeps a copy of the page after every pixel that changed.
class JournalFixture : public ::testing::Test {
 protected:
  explicit JournalFixture(std::uint64_t capacity = 1000, std::size_t runs = 1000)
      : journal(capacity, Journal::kDefaultCalls, runs) {}
  void SetUp() override { ASSERT_TRUE(journal.reset(8, 5, 1)); }

  void write(const std::vector<Point>& pixels, int colour) {
    for (const Point& p : pixels) {
      if (page.at(p.x, p.y) == colour) continue;
      page.row(p.y)[p.x] = static_cast<std::uint8_t>(colour);
      history.push_back(page);
    }
  }
  // The pixels of a box, row by row, as the journal examines an area.
  static std::vector<Point> box(int left, int top, int right, int bottom) {
    std::vector<Point> pixels;
    for (int y = top; y <= bottom; ++y) {
      for (int x = left; x <= right; ++x) pixels.push_back({x, y});
    }
    return pixels;
  }
  // A filled box, examined as an area.
  void bar(int left, int top, int right, int bottom, int colour) {
    write(box(left, top, right, bottom), colour);
    journal.begin("bar", {left, top, right, bottom}, 0, page, "Demo");
    journal.area(left, top, right, bottom);
    journal.end();
  }
  void line(const std::vector<Point>& pixels, int colour) {
    write(pixels, colour);
    const Point a = pixels.front(), b = pixels.back();
    journal.begin("line", {a.x, a.y, b.x, b.y}, 0, page, nullptr);
    journal.segment(a.x, a.y, b.x, b.y, 1);
    journal.end();
  }
  void putpixel(int x, int y, int colour) {
    write({{x, y}}, colour);
    journal.begin("putpixel", {x, y, colour}, 0, page, "Demo");
    journal.pixel(x, y);
    journal.end();
  }
  // A bar of one index, recorded as such (row by row, each run of one old index).
  void solid_bar(int left, int top, int right, int bottom, int colour) {
    write(box(left, top, right, bottom), colour);
    journal.begin("bar", {left, top, right, bottom}, 0, page, "Demo");
    journal.solid(left, top, right, bottom, static_cast<std::uint8_t>(colour));
    journal.end();
  }
  // The drawing whose changes are counted by hand in the tests: 8 + 5 + 1 + 6 = 20.
  void draw() {
    bar(1, 1, 4, 2, 9);                                                            // 8 pixels
    line({{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}, {6, 3}, {7, 3}}, 9);  // 3 of them on the bar
    putpixel(3, 4, 12);
    putpixel(3, 4, 12);  // changes nothing: no entry
    bar(2, 2, 3, 4, 5);  // over the bar, the line and the pixel
  }

  Page page{8, 5};
  std::vector<Page> history{Page{8, 5}};  // history[k]: the page after k changes
  Journal journal;
};

TEST_F(JournalFixture, TheDrawingIsAsReasonedByHand) {
  draw();
  EXPECT_TRUE(pixels_match(page, 0, 0,
                           {"99......",
                            ".9999...",
                            ".95599..",
                            "..55..99",
                            "..55...."}));
  ASSERT_EQ(history.size(), 21u);
  EXPECT_EQ(journal.next(), 20u);
}

TEST_F(JournalFixture, EachStepBackShowsThePageAsItWasThen) {
  draw();
  ReplayView view;
  view.start(journal, page, 0);
  for (int k = 1; k <= 20; ++k) {
    ASSERT_EQ(view.step_changes(journal, -1), 1) << k;
    ASSERT_EQ(view.picture().pixels, history[static_cast<std::size_t>(20 - k)].pixels) << k << " changes back";
  }
  EXPECT_EQ(view.step_changes(journal, -1), 0);  // the start: nothing before it
  for (int k = 1; k <= 20; ++k) {
    ASSERT_EQ(view.step_changes(journal, 1), 1);
    ASSERT_EQ(view.picture().pixels, history[static_cast<std::size_t>(k)].pixels) << k << " changes forward";
  }
  EXPECT_EQ(view.step_changes(journal, 1), 0);
  EXPECT_TRUE(view.at_present(journal));
  EXPECT_EQ(view.picture().pixels, page.pixels);
}

TEST_F(JournalFixture, ChangesAreGroupedByCall) {
  draw();
  struct Expected {
    std::string text;
    std::uint64_t first;
    std::uint32_t count;
    const char* routine;
  };
  const std::vector<Expected> expected = {
      {"bar(1, 1, 4, 2)", 0, 8, "Demo"},
      {"line(0, 0, 7, 3)", 8, 5, nullptr},
      {"putpixel(3, 4, 12)", 13, 1, "Demo"},
      {"bar(2, 2, 3, 4)", 14, 6, "Demo"},
  };
  ASSERT_EQ(journal.calls().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const auto& call = journal.calls()[i];
    EXPECT_EQ(journal.call_text(call), expected[i].text);
    EXPECT_EQ(call.first, expected[i].first) << expected[i].text;
    EXPECT_EQ(call.count, expected[i].count) << expected[i].text;
    EXPECT_EQ(call.number, i + 1);
    EXPECT_EQ(call.routine == nullptr, expected[i].routine == nullptr);
    for (std::uint64_t seq = call.first; seq < call.first + call.count; ++seq) {
      EXPECT_EQ(&journal.call_of(seq), &call) << "change " << seq;
    }
  }
  // The line's changes, from its first end, are the pixels off the bar.
  const std::vector<Point> line_changes = {{0, 0}, {1, 0}, {5, 2}, {6, 3}, {7, 3}};
  for (std::size_t i = 0; i < line_changes.size(); ++i) {
    const auto c = journal.change(8 + i);
    EXPECT_EQ(c.x, line_changes[i].x);
    EXPECT_EQ(c.y, line_changes[i].y);
    EXPECT_EQ(c.old_index, 0);
    EXPECT_EQ(c.new_index, 9);
  }
  // The last bar records what it covered: bar, bar, nothing, nothing, the pixel 12, nothing.
  const int old_indices[] = {9, 9, 0, 0, 0, 12};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(journal.change(14 + static_cast<std::uint64_t>(i)).old_index, old_indices[i]);
}

TEST_F(JournalFixture, WholeCallsStepBackAndForward) {
  draw();
  ReplayView view;
  view.start(journal, page, 0);
  const std::size_t call_starts[] = {14, 13, 8, 0};  // changes before each call, latest first
  for (std::size_t start : call_starts) {
    view.step_calls(journal, -1);
    EXPECT_EQ(view.picture().pixels, history[start].pixels) << "back to " << start;
  }
  view.step_calls(journal, 2);
  EXPECT_EQ(view.picture().pixels, history[13].pixels);
  view.step_changes(journal, 2);  // into the last bar
  view.step_calls(journal, -1);   // back to its start
  EXPECT_EQ(view.picture().pixels, history[14].pixels);
  view.to_end(journal);
  EXPECT_EQ(view.picture().pixels, page.pixels);
  view.to_start(journal);
  EXPECT_EQ(view.picture().pixels, history[0].pixels);
}

TEST_F(JournalFixture, LastWriteOfAPixel) {
  draw();
  ReplayView view;
  view.start(journal, page, 0);
  const auto now = view.last_write(journal, 3, 4);
  ASSERT_TRUE(now);
  EXPECT_EQ(journal.call_text(journal.call_of(*now)), "bar(2, 2, 3, 4)");
  view.step_calls(journal, -1);
  const auto before = view.last_write(journal, 3, 4);
  ASSERT_TRUE(before);
  EXPECT_EQ(journal.call_text(journal.call_of(*before)), "putpixel(3, 4, 12)");
  EXPECT_FALSE(view.last_write(journal, 7, 4));  // never drawn
}

TEST_F(JournalFixture, PagesTheJournalDoesNotKnowAreNotRecorded) {
  Page other(4, 4);
  other.pixels[0] = 3;
  journal.begin("putpixel", {0, 0, 3}, 0, other, nullptr);
  journal.pixel(0, 0);
  journal.end();
  journal.begin("putpixel", {0, 0, 3}, 3, page, nullptr);  // no page 3
  journal.pixel(0, 0);
  journal.end();
  EXPECT_EQ(journal.next(), 0u);
  EXPECT_TRUE(journal.calls().empty());
}

TEST_F(JournalFixture, SweepFindsWhatNoCallReported) {
  draw();
  page.row(0)[7] = 4;
  std::vector<Page> pages{page};
  EXPECT_EQ(journal.sweep(pages, "text", nullptr), 1u);
  EXPECT_EQ(journal.call_text(journal.calls().back()), "text()");
  EXPECT_EQ(journal.sweep(pages, "text", nullptr), 0u);
}

class SmallRing : public JournalFixture {
 protected:
  SmallRing() : JournalFixture(10) {}
};

TEST_F(SmallRing, KeepsTheLatestChangesAndTheirCalls) {
  draw();
  EXPECT_EQ(journal.first_kept(), 10u);
  EXPECT_EQ(journal.next(), 20u);
  ASSERT_EQ(journal.calls().size(), 3u);  // the first bar is gone; the line lost part of its changes
  EXPECT_EQ(journal.call_text(journal.calls().front()), "line(0, 0, 7, 3)");
  ReplayView view;
  view.start(journal, page, 0);
  view.to_start(journal);
  EXPECT_EQ(view.picture().pixels, history[10].pixels);
  view.to_end(journal);
  EXPECT_EQ(view.picture().pixels, page.pixels);
}

// Runs of equal changes are how the journal stores a bar; stepping stays one pixel at a time,
// also through a run that goes on from one row into the next.
TEST_F(JournalFixture, WholeRowsStepPixelByPixel) {
  draw();
  bar(0, 1, 7, 3, 4);  // whole rows over the drawing: 24 pixels, none of them 4 before
  ASSERT_EQ(history.size(), 45u);
  EXPECT_EQ(journal.calls().back().count, 24u);
  EXPECT_EQ(journal.change(20).x, 0);  // the bar's first change, row 1 from its left end
  EXPECT_EQ(journal.change(20).y, 1);
  EXPECT_EQ(journal.change(43).x, 7);
  EXPECT_EQ(journal.change(43).y, 3);
  ReplayView view;
  view.start(journal, page, 0);
  for (int k = 1; k <= 44; ++k) {
    ASSERT_EQ(view.step_changes(journal, -1), 1) << k;
    ASSERT_EQ(view.picture().pixels, history[static_cast<std::size_t>(44 - k)].pixels) << k << " changes back";
  }
  EXPECT_EQ(view.step_changes(journal, 30), 30);  // many at once: part of a run
  EXPECT_EQ(view.picture().pixels, history[30].pixels);
  view.step_changes(journal, -9);
  EXPECT_EQ(view.picture().pixels, history[21].pixels);
  view.to_end(journal);
  EXPECT_EQ(view.picture().pixels, page.pixels);
}

// Bars of one index over a drawing, whole rows (then kept as one index) and part rows, in a
// journal that keeps everything and in one that drops as it records: replay steps through the
// changes kept one by one.
class SolidBars : public JournalFixture, public ::testing::WithParamInterface<std::uint64_t> {
 protected:
  SolidBars() : JournalFixture(GetParam()) {}
};

TEST_P(SolidBars, StepThroughTheChangesKept) {
  draw();
  solid_bar(0, 0, 7, 4, 3);  // whole rows over every colour drawn
  solid_bar(1, 1, 5, 3, 6);  // part rows of rows kept as one index
  solid_bar(0, 2, 7, 2, 6);  // a whole row of two indices
  ASSERT_EQ(journal.next() + 1, history.size());
  EXPECT_EQ(journal.next() - journal.first_kept(), std::min<std::uint64_t>(GetParam(), journal.next()));
  ReplayView view;
  view.start(journal, page, 0);
  view.to_start(journal);
  EXPECT_EQ(view.picture().pixels, history[journal.first_kept()].pixels);
  for (std::uint64_t k = journal.first_kept() + 1; k <= journal.next(); ++k) {
    ASSERT_EQ(view.step_changes(journal, 1), 1);
    ASSERT_EQ(view.picture().pixels, history[k].pixels) << "after change " << k;
  }
}

INSTANTIATE_TEST_SUITE_P(Capacities, SolidBars, ::testing::Values(1000, 10));

class FewRuns : public JournalFixture {
 protected:
  FewRuns() : JournalFixture(1000, 3) {}
};

// The drawing makes ten runs (bar 2, line 3, pixel 1, last bar 4: one per row, and row 4 has two
// old colours); the latest three hold the last bar's rows 3 and 4, changes 16 to 19.
TEST_F(FewRuns, KeepsTheLatestRuns) {
  draw();
  EXPECT_EQ(journal.first_kept(), 16u);
  EXPECT_EQ(journal.next(), 20u);
  ASSERT_EQ(journal.calls().size(), 1u);
  EXPECT_EQ(journal.call_text(journal.calls().front()), "bar(2, 2, 3, 4)");
  ReplayView view;
  view.start(journal, page, 0);
  view.to_start(journal);
  EXPECT_EQ(view.picture().pixels, history[16].pixels);
}

TEST(JournalLimits, PagesTooLargeOrTooManyAreRefused) {
  Journal journal;
  EXPECT_FALSE(journal.reset(4096, 2048, 1));
  EXPECT_FALSE(journal.reset(640, 480, 5));
  EXPECT_FALSE(journal.ready());
  EXPECT_TRUE(journal.reset(640, 480, 4));
}

// Journals large enough to drop their oldest in shares, each held by one of its three limits,
// and one too small for shares that drops them one by one: none keeps more than its limit, each
// keeps nearly all of it, and what is kept replays exactly.
// Every change is a run of its own (no two in a row are neighbours); calls take their changes
// alternately one by one (three) and as logged writes (six). A ring of 4100 runs is not a
// multiple of the share it drops, so the room it leaves reaches across the ring's end.
struct Capacities {
  const char* name;
  std::uint64_t changes;
  std::size_t calls, runs;
};

class LargeJournal : public ::testing::TestWithParam<Capacities> {};

TEST_P(LargeJournal, DropsTheOldestInSharesAndReplaysWhatItKeeps) {
  const Capacities c = GetParam();
  Journal journal(c.changes, c.calls, c.runs);
  ASSERT_TRUE(journal.reset(32, 32, 1));
  Page page{32, 32};
  std::vector<Page> history{page};  // history[k]: the page after k changes
  // Replay from the oldest change kept to the present, one change at a time.
  auto replays_exactly = [&] {
    ReplayView view;
    view.start(journal, page, 0);
    view.to_start(journal);
    if (view.picture().pixels != history[journal.first_kept()].pixels) return false;
    for (std::uint64_t k = journal.first_kept() + 1; k <= journal.next(); ++k) {
      if (view.step_changes(journal, 1) != 1 || view.picture().pixels != history[k].pixels) return false;
    }
    return view.picture().pixels == page.pixels;
  };
  // The changes (each a run) the binding limit lets the journal keep, and the least it keeps.
  const std::uint64_t most = std::min<std::uint64_t>(c.changes, c.runs);
  std::size_t next_pixel = 0;
  for (int call = 0; call < 3000; ++call) {
    journal.begin("dots", {call}, 0, page, nullptr);
    rasterlab::raster::WriteLog& log = journal.empty_log();
    const bool logged = call % 2;
    for (int k = 0; k < (logged ? 6 : 3); ++k) {
      const std::size_t at = next_pixel++ * 37 % page.pixels.size();
      const std::uint8_t old_index = page.pixels[at], new_index = static_cast<std::uint8_t>(old_index % 15 + 1);
      page.pixels[at] = new_index;
      history.push_back(page);
      if (logged) {
        *log.room(1) = rasterlab::raster::PixelWrite{static_cast<std::uint32_t>(at), old_index, new_index};
        log.keep(log.end() + 1);
      } else {
        journal.changed(static_cast<long long>(at % 32), static_cast<long long>(at / 32), old_index, new_index);
      }
    }
    if (logged) journal.writes(log);
    journal.end();
    ASSERT_LE(journal.next() - journal.first_kept(), most) << "after call " << call;
    ASSERT_LE(journal.calls().size(), c.calls);
    if (call % 100 == 99) {
      ASSERT_TRUE(replays_exactly()) << "after call " << call;
    }
  }
  if (c.calls < most) {
    EXPECT_GE(journal.calls().size(), c.calls - c.calls / Journal::kDropShare);
  } else {
    EXPECT_GE(journal.next() - journal.first_kept(), most - most / Journal::kDropShare - 6);
  }
  EXPECT_EQ(journal.call_text(journal.calls().back()), "dots(2999)");
  EXPECT_TRUE(replays_exactly());
  // The journal's copy of the page followed every change, also those recorded while dropping:
  // a sweep finds nothing left to record.
  std::vector<Page> pages{page};
  EXPECT_EQ(journal.sweep(pages, "sweep", nullptr), 0u);
}

INSTANTIATE_TEST_SUITE_P(Limits, LargeJournal,
                         ::testing::Values(Capacities{"changes", 4096, 1'000'000, 1'000'000},
                                           Capacities{"runs", 1'000'000, 1'000'000, 4100},
                                           Capacities{"calls", 1'000'000, 512, 1'000'000},
                                           Capacities{"few", 100, 1'000'000, 1'000'000}),
                         [](const ::testing::TestParamInfo<Capacities>& param) { return std::string(param.param.name); });

}  // namespace
