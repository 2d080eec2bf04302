// The journal within its budget of bytes: one-pixel calls past the budget keep its memory within
// it at no more than 16 bytes a change, and what is kept replays from the oldest step on; calls
// read back exactly as they were recorded however their arguments are packed; the reach is told.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "device/journal.h"
#include "device/journal_reach.h"
#include "device/replay_view.h"

namespace {

using rasterlab::device::Journal;
using rasterlab::device::JournalCall;
using rasterlab::device::ReplayView;
using rasterlab::raster::Page;

// A program's putpixels over a 640 x 480 page: scattered positions and colours, one change each.
struct Scatter {
  int step = 0;
  std::uint32_t hash() const { return static_cast<std::uint32_t>(step) * 2654435761u; }
  int x() const { return static_cast<int>(hash() % 640); }
  int y() const { return static_cast<int>((hash() >> 10) % 480); }
  int colour() const { return static_cast<int>((hash() >> 20) % 15 + 1); }
};

TEST(JournalBudget, OnePixelCallsPastTheBudgetStayWithinItAndReplay) {
  constexpr std::size_t kBudget = 4 << 20;
  Journal journal(Journal::kDefaultChanges, Journal::kDefaultCalls, Journal::kDefaultRuns, kBudget);
  ASSERT_TRUE(journal.reset(640, 480, 1));
  Page page{640, 480};
  struct Change {
    std::size_t at;
    std::uint8_t old_index, new_index;
  };
  std::vector<Change> changes;  // every change made, in order
  constexpr int kCalls = 1'000'000;
  for (Scatter s; s.step < kCalls; ++s.step) {
    const auto colour = static_cast<std::uint8_t>(s.colour());
    const auto at = static_cast<std::size_t>(s.y() * 640 + s.x());
    if (page.pixels[at] == colour) continue;
    changes.push_back({at, page.pixels[at], colour});
    page.pixels[at] = colour;
    journal.begin("putpixel", {s.x(), s.y(), s.colour()}, 0, page, "Scatter");
    journal.placed(__FILE__, 42);
    journal.changed(s.x(), s.y(), changes.back().old_index, colour);
    journal.end();
    ASSERT_LE(journal.bytes_used(), kBudget) << "after call " << s.step;
  }
  ASSERT_EQ(journal.next(), changes.size());
  const std::uint64_t kept = journal.next() - journal.first_kept();
  ASSERT_GT(journal.first_kept(), 0u) << "the budget was not reached";
  EXPECT_LE(journal.bytes_used(), 16 * kept) << kept << " changes in " << journal.bytes_used() << " bytes";
  // Dropping goes a block at a time: nearly the whole budget stays in use.
  EXPECT_GE(journal.bytes_used(), kBudget - kBudget / 8);
  EXPECT_EQ(journal.calls().size(), kept);  // each call made one change
  EXPECT_EQ(journal.calls().back().number, journal.calls().front().number + kept - 1);

  // The page as it was at the oldest change kept: the present with the later changes undone.
  Page then = page;
  for (std::uint64_t k = journal.next(); k > journal.first_kept(); --k) then.pixels[changes[k - 1].at] = changes[k - 1].old_index;
  ReplayView view;
  view.start(journal, page, 0);
  view.to_start(journal);
  ASSERT_EQ(view.picture().pixels, then.pixels);
  for (std::uint64_t k = journal.first_kept() + 1; k <= journal.next(); ++k) {
    ASSERT_EQ(view.step_changes(journal, 1), 1);
    then.pixels[changes[k - 1].at] = changes[k - 1].new_index;
    if (k % 997 == 0 || k == journal.next()) {
      ASSERT_EQ(view.picture().pixels, then.pixels) << "change " << k;
    }
  }
  // The oldest call kept is the one that made the oldest change kept, with its arguments.
  const JournalCall& oldest = journal.call_of(journal.first_kept());
  EXPECT_EQ(oldest.first, journal.first_kept());
  const rasterlab::device::PixelChange change = journal.change(journal.first_kept());
  EXPECT_EQ(journal.call_text(oldest),
            "putpixel(" + std::to_string(change.x) + ", " + std::to_string(change.y) + ", " +
                std::to_string(change.new_index) + ")");
  EXPECT_STREQ(oldest.routine, "Scatter");
  EXPECT_EQ(oldest.line, 42u);
}

// A budget with room for only one block of runs: what is kept goes half at a time, also in the
// middle of a call whose changes are written straight into the ring, where a run may go on
// across the drop (pixels change in pairs of neighbours, so runs are two long), and what stays
// replays.
TEST(JournalBudget, ABudgetOfOneBlockDropsHalfAtATimeAndReplays) {
  constexpr std::size_t kBudget = 96 << 10;
  Journal journal(Journal::kDefaultChanges, Journal::kDefaultCalls, Journal::kDefaultRuns, kBudget);
  ASSERT_TRUE(journal.reset(32, 32, 1));
  Page page{32, 32};
  std::vector<Page> history{page};  // history[k]: the page after k changes
  std::size_t next_pair = 0;
  for (int call = 0; call < 20000; ++call) {
    journal.begin("pairs", {call}, 0, page, nullptr);
    rasterlab::raster::WriteLog& log = journal.empty_log();
    const bool logged = call % 3 == 0;
    for (int k = 0; k < (logged ? 40 : 1); ++k) {
      // Pairs at even positions, never next to the pair before: both pixels always hold one index.
      const std::size_t pair = next_pair++ * 2 * 37 % page.pixels.size();
      const std::uint8_t old_index = page.pixels[pair], new_index = static_cast<std::uint8_t>(old_index % 15 + 1);
      for (const std::size_t at : {pair, pair + 1}) {
        page.pixels[at] = new_index;
        history.push_back(page);
        if (logged) {
          *log.room(1) = rasterlab::raster::PixelWrite{static_cast<std::uint32_t>(at), old_index, new_index};
          log.keep(log.end() + 1);
        } else {
          journal.changed(static_cast<long long>(at % 32), static_cast<long long>(at / 32), old_index, new_index);
        }
      }
    }
    if (logged) journal.writes(log);
    journal.end();
    ASSERT_LE(journal.bytes_used(), kBudget) << "after call " << call;
  }
  ASSERT_GT(journal.first_kept(), 0u);
  ASSERT_LT(journal.first_kept(), journal.next());
  ReplayView view;
  view.start(journal, page, 0);
  view.to_start(journal);
  ASSERT_EQ(view.picture().pixels, history[journal.first_kept()].pixels);
  for (std::uint64_t k = journal.first_kept() + 1; k <= journal.next(); ++k) {
    ASSERT_EQ(view.step_changes(journal, 1), 1);
    ASSERT_EQ(view.picture().pixels, history[k].pixels) << "after change " << k;
  }
  EXPECT_EQ(journal.call_text(journal.calls().back()), "pairs(19999)");
  std::vector<Page> pages{page};
  EXPECT_EQ(journal.sweep(pages, "sweep", nullptr), 0u);  // the copy followed every change
}

// Calls whose arguments leave no difference small, change place and page, carry texts, make
// many changes or one: each reads back as recorded, by its place in the list and by its changes.
TEST(JournalBudget, CallsReadBackExactlyAsRecorded) {
  struct Made {
    const char* name;
    std::vector<int> args;
    int page;
    const char* routine;
    std::uint32_t line;
    const char* text;
    int changes;
  };
  const std::vector<Made> made = {
      {"putpixel", {3, 4, 9}, 0, "Paint", 10, nullptr, 1},
      {"putpixel", {4, 4, 9}, 0, "Paint", 10, nullptr, 1},
      {"line", {INT_MIN, INT_MAX, -1, 0}, 0, nullptr, 11, nullptr, 7},
      {"line", {INT_MAX, INT_MIN, 0, -1}, 0, nullptr, 11, nullptr, 300},
      {"outtextxy", {5, 6}, 1, "Title", 12, "hello", 2},
      {"outtextxy", {5, 6}, 1, "Title", 12, "a text longer than a string holds in itself", 3},
      {"putpixel", {2, 1, 15}, 1, "Paint", 10, nullptr, 1},
      {"bar", {0, 0, 1000, 1000, 1, 2}, 0, "Paint", 13, nullptr, 1},
      {"putpixel", {-7, 100000, 0}, 0, "Paint", 10, nullptr, 1},
  };
  // Each round moves one argument of each call: by one, by minus one, or by a large step.
  auto arguments = [](std::vector<int> args, int round) {
    if (args.size() == 2) args[1] += round;
    if (args.size() == 3) args[0] += round;
    if (args.size() == 4) args[2] = static_cast<int>(static_cast<unsigned>(args[2]) - static_cast<unsigned>(round));
    if (args.size() == 6) args[5] *= round * 40000;
    return args;
  };
  Journal journal;
  ASSERT_TRUE(journal.reset(64, 64, 2));
  Page pages[2] = {Page{64, 64}, Page{64, 64}};
  // Enough calls that several blocks of packed calls are read, back and forth.
  constexpr int kRounds = 100;
  int position = 0;
  for (int round = 0; round < kRounds; ++round) {
    for (const Made& m : made) {
      Page& page = pages[m.page];
      const std::vector<int> args = arguments(m.args, round);
      switch (args.size()) {  // begin takes its arguments as a list
        case 2: journal.begin(m.name, {args[0], args[1]}, m.page, page, m.routine, m.text); break;
        case 3: journal.begin(m.name, {args[0], args[1], args[2]}, m.page, page, m.routine, m.text); break;
        case 4: journal.begin(m.name, {args[0], args[1], args[2], args[3]}, m.page, page, m.routine, m.text); break;
        default: journal.begin(m.name, {args[0], args[1], args[2], args[3], args[4], args[5]}, m.page, page, m.routine, m.text);
      }
      journal.placed("made.cpp", m.line);
      for (int k = 0; k < m.changes; ++k, position += 37) {  // scattered: each change a run
        const int at = position % (64 * 64);
        const auto old_index = page.pixels[static_cast<std::size_t>(at)];
        page.pixels[static_cast<std::size_t>(at)] = static_cast<std::uint8_t>(old_index % 15 + 1);
        journal.changed(at % 64, at / 64, old_index, page.pixels[static_cast<std::size_t>(at)]);
      }
      journal.end();
    }
  }
  ASSERT_EQ(journal.calls().size(), kRounds * made.size());
  auto expected_text = [&](const Made& m, int round) {
    const std::vector<int> args = arguments(m.args, round);
    std::string text = std::string(m.name) + "(";
    for (std::size_t i = 0; i < args.size(); ++i) text += (i ? ", " : "") + std::to_string(args[i]);
    if (m.text) text += std::string(", ") + m.text;
    return text + ")";
  };
  // Backwards first, so that no reading goes on from the call before.
  for (int i = static_cast<int>(journal.calls().size()) - 1; i >= 0; --i) {
    const int round = i / static_cast<int>(made.size());
    const Made& m = made[static_cast<std::size_t>(i) % made.size()];
    const JournalCall& call = journal.calls()[static_cast<std::size_t>(i)];
    ASSERT_EQ(journal.call_text(call), expected_text(m, round)) << "call " << i;
    EXPECT_EQ(call.page, m.page);
    EXPECT_EQ(call.count, static_cast<std::uint32_t>(m.changes));
    EXPECT_EQ(call.line, m.line);
    EXPECT_STREQ(call.file, "made.cpp");
    EXPECT_EQ(call.number, static_cast<std::uint64_t>(i) + 1);
  }
  // By their changes: every change's call is the one whose changes hold it.
  std::uint64_t seq = 0;
  for (const JournalCall& call : journal.calls()) {
    ASSERT_EQ(call.first, seq);
    for (std::uint32_t k = 0; k < call.count; ++k) ASSERT_EQ(journal.call_of(seq + k).number, call.number);
    seq += call.count;
  }
  EXPECT_EQ(seq, journal.next());
}

TEST(JournalBudget, TheReachIsTold) {
  EXPECT_EQ(rasterlab::device::grouped(0), "0");
  EXPECT_EQ(rasterlab::device::grouped(999), "999");
  EXPECT_EQ(rasterlab::device::grouped(1000), "1,000");
  EXPECT_EQ(rasterlab::device::grouped(1234567), "1,234,567");
  Journal journal(Journal::kDefaultChanges, Journal::kDefaultCalls, Journal::kDefaultRuns, 64 << 20);
  ASSERT_TRUE(journal.reset(640, 480, 1));
  Page page{640, 480};
  for (int x = 0; x < 3; ++x) {
    page.pixels[static_cast<std::size_t>(x)] = 4;
    journal.begin("putpixel", {x, 0, 4}, 0, page, nullptr);
    journal.pixel(x, 0);
    journal.end();
  }
  std::fill(page.pixels.begin(), page.pixels.end(), std::uint8_t{2});
  journal.begin("bar", {0, 0, 639, 479}, 0, page, nullptr);
  journal.area(0, 0, 639, 479);
  journal.end();
  const std::string reach = rasterlab::device::journal_reach(journal);
  ASSERT_EQ(reach.substr(0, 34), "last 307,203 changes (calls 1-4), ") << reach;
  ASSERT_EQ(reach.substr(reach.size() - 9), " of 64 MB") << reach;
  const double megabytes = static_cast<double>(journal.bytes_used()) / (1 << 20);
  EXPECT_NEAR(std::stod(reach.substr(34, reach.size() - 43)), megabytes, 0.051) << reach;
  EXPECT_GT(megabytes, 0.0);
}

}  // namespace
