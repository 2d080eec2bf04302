// The journal as a table: one line per pixel change, in the journal's order, with the call's
// columns; quoting (text in code page 866 written as UTF-8); a journal that dropped its oldest; a new mode; the bound.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "device/journal.h"
#include "device/journal_csv.h"

namespace {

using rasterlab::device::Journal;
using rasterlab::device::JournalCsv;
using rasterlab::raster::Page;

class JournalCsvFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    path = (std::filesystem::path(::testing::TempDir()) /
            (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".csv"))
               .string();
    std::filesystem::remove(path);
    ASSERT_TRUE(journal.reset(8, 5, 1));
  }
  // A call that sets the given pixels (on row y, from x0 to x1) to colour, journaled as an area.
  void row(int x0, int x1, int y, int colour, const char* routine = "Demo", const char* text = nullptr) {
    for (int x = x0; x <= x1; ++x) page.row(y)[x] = static_cast<std::uint8_t>(colour);
    journal.begin(text ? "outtextxy" : "bar", {x0, y, x1, y}, 0, page, routine, text);
    journal.area(x0, y, x1, y);
    journal.end();
  }
  std::string finished() {
    std::string error;
    EXPECT_TRUE(csv.commit(error)) << error;
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::string path;
  Page page{8, 5};
  Journal journal{1000, Journal::kDefaultCalls, 1000};
  JournalCsv csv;
};

TEST_F(JournalCsvFixture, EveryChangeIsOneLineInTheJournalsOrder) {
  std::string error;
  ASSERT_TRUE(csv.open(path, 1000, error)) << error;
  row(1, 2, 1, 9);
  csv.follow(journal);
  row(2, 3, 1, 4, nullptr);  // (2, 1) was 9, (3, 1) was 0
  csv.follow(journal);
  EXPECT_EQ(finished(),
            "step,call,call_text,routine,source,page,x,y,old_index,new_index\n"
            "1,1,\"bar(1, 1, 2, 1)\",Demo,,0,1,1,0,9\n"
            "2,1,\"bar(1, 1, 2, 1)\",Demo,,0,2,1,0,9\n"
            "3,2,\"bar(2, 1, 3, 1)\",,,0,2,1,9,4\n"
            "4,2,\"bar(2, 1, 3, 1)\",,,0,3,1,0,4\n");
  EXPECT_EQ(csv.lines(), 4u);
}

TEST_F(JournalCsvFixture, FollowingLessOftenWritesTheSameLines) {
  std::string error;
  ASSERT_TRUE(csv.open(path, 1000, error)) << error;
  row(0, 3, 0, 2);
  row(0, 0, 4, 5);
  csv.follow(journal);
  csv.follow(journal);  // nothing new: nothing written twice
  const std::string text = finished();
  EXPECT_EQ(text.substr(text.find('\n') + 1),
            "1,1,\"bar(0, 0, 3, 0)\",Demo,,0,0,0,0,2\n"
            "2,1,\"bar(0, 0, 3, 0)\",Demo,,0,1,0,0,2\n"
            "3,1,\"bar(0, 0, 3, 0)\",Demo,,0,2,0,0,2\n"
            "4,1,\"bar(0, 0, 3, 0)\",Demo,,0,3,0,0,2\n"
            "5,2,\"bar(0, 4, 0, 4)\",Demo,,0,0,4,0,5\n");
}

TEST_F(JournalCsvFixture, QuotesAndCommasInTextAreQuoted) {
  std::string error;
  ASSERT_TRUE(csv.open(path, 1000, error)) << error;
  row(5, 5, 2, 1, "Rout,ine", "say \"hi\" \x8f\xe0\xa8");
  const std::string text = (csv.follow(journal), finished());
  EXPECT_EQ(text.substr(text.find('\n') + 1),
            "1,1,\"outtextxy(5, 2, 5, 2, say \"\"hi\"\" \xd0\x9f\xd1\x80\xd0\xb8)\",\"Rout,ine\",,0,5,2,0,1\n");
}

TEST_F(JournalCsvFixture, ASourceLineIsNamedWhereTheCallHasOne) {
  std::string error;
  ASSERT_TRUE(csv.open(path, 1000, error)) << error;
  journal.begin("putpixel", {6, 3, 12}, 0, page, "Rc4");
  journal.placed("seedfill/FILL.cpp", 42);  // as a drawing call's CallSite gives it
  page.row(3)[6] = 12;
  journal.pixel(6, 3);
  journal.end();
  const std::string text = (csv.follow(journal), finished());
  EXPECT_EQ(text.substr(text.find('\n') + 1), "1,1,\"putpixel(6, 3, 12)\",Rc4,seedfill/FILL.cpp:42,0,6,3,0,12\n");
}

TEST_F(JournalCsvFixture, ChangesTheJournalDroppedBeforeBeingWrittenAreCounted) {
  Journal small{256, Journal::kDefaultCalls, 256};
  ASSERT_TRUE(small.reset(8, 5, 1));
  std::string error;
  ASSERT_TRUE(csv.open(path, 100000, error)) << error;
  // 300 single-pixel changes, alternating one pixel between two colours: the ring keeps at most 256.
  for (int k = 0; k < 300; ++k) {
    page.row(0)[0] = static_cast<std::uint8_t>(1 + k % 2);
    small.begin("putpixel", {0, 0, 1 + k % 2}, 0, page, nullptr);
    small.pixel(0, 0);
    small.end();
  }
  csv.follow(small);
  ASSERT_GT(small.first_kept(), 0u);
  EXPECT_EQ(csv.missed(), small.first_kept());
  EXPECT_EQ(csv.lines(), 300u - small.first_kept());
  const std::string text = finished();
  // The first line written is the oldest change kept, with its own step number.
  const std::string first = text.substr(text.find('\n') + 1, text.find('\n', text.find('\n') + 1) - text.find('\n') - 1);
  EXPECT_EQ(first.substr(0, first.find(',')), std::to_string(small.first_kept() + 1));
}

TEST_F(JournalCsvFixture, StepsGoOnAcrossANewJournalAndStopAtTheBound) {
  std::string error;
  ASSERT_TRUE(csv.open(path, 5, error)) << error;
  row(0, 2, 0, 3);
  csv.follow(journal);
  csv.restart();  // a new graphics mode: the journal starts again
  ASSERT_TRUE(journal.reset(8, 5, 1));
  page = Page{8, 5};
  row(0, 3, 1, 6);
  csv.follow(journal);
  EXPECT_TRUE(csv.full());
  const std::string text = finished();
  EXPECT_EQ(text.substr(text.find('\n') + 1),
            "1,1,\"bar(0, 0, 2, 0)\",Demo,,0,0,0,0,3\n"
            "2,1,\"bar(0, 0, 2, 0)\",Demo,,0,1,0,0,3\n"
            "3,1,\"bar(0, 0, 2, 0)\",Demo,,0,2,0,0,3\n"
            "4,1,\"bar(0, 1, 3, 1)\",Demo,,0,0,1,0,6\n"
            "5,1,\"bar(0, 1, 3, 1)\",Demo,,0,1,1,0,6\n");
}

// What the table lacks is said: changes past its bound, changes the journal let go first.
TEST_F(JournalCsvFixture, AShortfallIsNamedWithItsCounts) {
  std::string error;
  ASSERT_TRUE(csv.open(path, 3, error)) << error;
  row(0, 1, 0, 3);
  csv.follow(journal);
  EXPECT_EQ(csv.shortfall(), "");  // two of three: all there
  row(0, 3, 1, 6);
  row(0, 2, 2, 7);
  csv.follow(journal);
  EXPECT_EQ(csv.past_bound(), 6u);  // one of row 1's four was written, then none of row 2's three
  EXPECT_EQ(csv.shortfall(), "holds the first 3 pixel changes, its bound; the 6 after them are not written");

  Journal small{256, Journal::kDefaultCalls, 256};
  ASSERT_TRUE(small.reset(8, 5, 1));
  JournalCsv late;
  ASSERT_TRUE(late.open(path + ".late", 100000, error)) << error;
  for (int k = 0; k < 300; ++k) {
    page.row(0)[0] = static_cast<std::uint8_t>(1 + k % 2);
    small.begin("putpixel", {0, 0, 1 + k % 2}, 0, page, nullptr);
    small.pixel(0, 0);
    small.end();
  }
  late.follow(small);
  EXPECT_EQ(late.shortfall(),
            "lacks " + std::to_string(small.first_kept()) + " pixel changes the journal let go before they were written");
  late.abandon();
}

TEST_F(JournalCsvFixture, AFileThatCannotBeWrittenIsRefusedWithItsName) {
  std::string error;
  EXPECT_FALSE(csv.open("/nonexistent-folder/run.csv", 10, error));
  EXPECT_NE(error.find("/nonexistent-folder/run.csv"), std::string::npos) << error;
}

}  // namespace
