// The journal's table of a whole headless run (RASTERLAB_JOURNAL_CSV): every pixel change of the
// run in order, each taking a pixel from the index the changes before it left there to the one
// the final picture shows; Rc4's rows are exactly what the journal records of Rc4 drawing the same
// square in this process, each at a line of Rc4's own body in the program's embedded source; and
// the README's example of the table is this run's.
#include <gtest/gtest.h>
#include <rasterlab/graphics.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "FILL.h"
#include "device/device.h"
#include "device/journal_csv.h"
#include "device/program_sources.h"
#include "in_process.h"
#include "pixel_art.h"
#include "program_run.h"

namespace {

using rasterlab::device::Device;

// One line of the table, its fields as the header names them.
struct Row {
  std::uint64_t step = 0, call = 0;
  std::string call_text, routine, source;
  int page = 0, x = 0, y = 0, old_index = 0, new_index = 0;
};

// The fields of a CSV line: quoted fields may hold commas, doubled quotes stand for one.
std::vector<std::string> fields_of(std::string_view line) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
      fields.back() += '"';
      ++i;
    } else if (c == '"') {
      quoted = !quoted;
    } else if (c == ',' && !quoted) {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

// The table's rows after its header, which must be the one the writer gives.
std::vector<Row> read_table(const std::string& text) {
  std::vector<Row> rows;
  std::istringstream in(text);
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line + "\n", rasterlab::device::JournalCsv::kHeader);
  while (std::getline(in, line)) {
    const std::vector<std::string> f = fields_of(line);
    if (f.size() != 10) {
      ADD_FAILURE() << "not ten fields: " << line;
      break;
    }
    rows.push_back(Row{std::stoull(f[0]), std::stoull(f[1]), f[2], f[3], f[4], std::stoi(f[5]), std::stoi(f[6]),
                       std::stoi(f[7]), std::stoi(f[8]), std::stoi(f[9])});
  }
  return rows;
}

// "seedfill/FILL.cpp:77" as its file and line.
bool split_source(const std::string& source, std::string& file, unsigned& line) {
  const std::size_t colon = source.rfind(':');
  if (colon == std::string::npos) return false;
  file = source.substr(0, colon);
  line = static_cast<unsigned>(std::stoul(source.substr(colon + 1)));
  return true;
}

// The lines of a routine's body in the embedded source: from its head to the brace that closes
// it at the start of a line, both excluded.
struct Body {
  unsigned first = 0, last = 0;
};
Body body_of(std::string_view source, std::string_view head) {
  Body body;
  unsigned number = 1;
  for (std::size_t at = 0; at < source.size(); ++number) {
    std::size_t end = source.find('\n', at);
    if (end == std::string_view::npos) end = source.size();
    const std::string_view line = source.substr(at, end - at);
    if (body.first == 0 && line.starts_with(head)) body.first = number + 1;
    if (body.first != 0 && line == "}") {
      body.last = number - 1;
      break;
    }
    at = end + 1;
  }
  return body;
}

class TableOfARun : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = rasterlab::testing::fresh_dir("seedfill_journal_table");
    rasterlab::testing::RunOptions options;
    options.keys = "{snap fills}{Enter}";  // the Rc4 fill, and the others, are drawn before the key
    options.snapshots = dir_;
    options.env = {{"RASTERLAB_JOURNAL_CSV", dir_ + "/run.csv"}};
    result_ = rasterlab::testing::run_program(SEEDFILL_PATH, options);
    rows_ = read_table(rasterlab::testing::read_file(dir_ + "/run.csv"));
  }
  static inline std::string dir_;
  static inline rasterlab::testing::RunResult result_;
  static inline std::vector<Row> rows_;
};

TEST_F(TableOfARun, ListsEveryChangeInOrderUpToTheFinalPicture) {
  ASSERT_EQ(result_.status, 0) << result_.output;
  EXPECT_EQ(result_.output, "");  // nothing lost, nothing to note
  ASSERT_FALSE(rows_.empty());
  rasterlab::raster::Page page(640, 480);
  std::uint64_t call = 0;
  std::map<std::uint64_t, std::string> columns_of_call;
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const Row& row = rows_[i];
    ASSERT_EQ(row.step, i + 1);
    ASSERT_EQ(row.page, 0);
    ASSERT_TRUE(row.x >= 0 && row.x < 640 && row.y >= 0 && row.y < 480) << "step " << row.step;
    // Each change starts from what the changes before it left: none is missing or out of order.
    ASSERT_EQ(row.old_index, page.at(row.x, row.y)) << "step " << row.step << " at " << row.x << ", " << row.y;
    ASSERT_NE(row.new_index, row.old_index) << "step " << row.step;
    page.row(row.y)[row.x] = static_cast<std::uint8_t>(row.new_index);
    ASSERT_GE(row.call, call) << "step " << row.step;
    call = row.call;
    // A call's rows all name the same call, routine and place.
    const std::string columns = row.call_text + "|" + row.routine + "|" + row.source;
    const auto [known, fresh] = columns_of_call.emplace(row.call, columns);
    ASSERT_TRUE(fresh || known->second == columns) << "step " << row.step << ": " << columns;
  }
  const rasterlab::raster::Page fills = rasterlab::testing::load_snapshot(dir_ + "/fills.png").page;
  EXPECT_TRUE(page.pixels == fills.pixels) << "the changes do not make the picture the run showed";
}

TEST_F(TableOfARun, Rc4sRowsAreItsJournalEachAtALineOfItsBody) {
  std::vector<Row> rc4;
  for (const Row& row : rows_) {
    if (row.routine == "Rc4") rc4.push_back(row);
  }
  ASSERT_EQ(rc4.size(), 2401u);  // square 1's interior, one putpixel a pixel

  // Rc4 on the same two squares in this process, with the journal on.
  ASSERT_EQ(rasterlab::testing::open_headless_graphics(), grOk);
  Device::get().start_journal();
  setcolor(14);
  rectangle(400, 120, 450, 170);
  rectangle(449, 169, 510, 230);
  putpixel(450, 170, 0);
  putpixel(449, 169, 0);
  const auto& journal = *Device::get().journaling().journal();
  const std::uint64_t first = journal.next();
  Rc4(420, 150, 0, 9);
  ASSERT_EQ(journal.next() - first, rc4.size());

  const std::string_view source = rasterlab::device::program_source("seedfill/FILL.cpp");
  ASSERT_FALSE(source.empty()) << "seedfill/FILL.cpp is not embedded";
  const Body body = body_of(source, "void Rc4(");
  ASSERT_LT(body.first, body.last);
  for (std::size_t i = 0; i < rc4.size(); ++i) {
    const Row& row = rc4[i];
    const auto change = journal.change(first + i);
    ASSERT_EQ(row.x, change.x) << "visit " << i;
    ASSERT_EQ(row.y, change.y) << "visit " << i;
    ASSERT_EQ(row.old_index, change.old_index) << "visit " << i;
    ASSERT_EQ(row.new_index, change.new_index) << "visit " << i;
    ASSERT_EQ(row.call_text, journal.call_text(journal.call_of(first + i)));
    std::string file;
    unsigned line = 0;
    ASSERT_TRUE(split_source(row.source, file, line)) << row.source;
    ASSERT_EQ(file, "seedfill/FILL.cpp");
    ASSERT_TRUE(line >= body.first && line <= body.last) << row.source << " is outside Rc4, lines " << body.first
                                                         << "-" << body.last;
    const auto text = rasterlab::device::source_lines_around(file, line, 0, 0);
    ASSERT_EQ(text.size(), 1u);
    ASSERT_NE(text[0].text.find("seed_paints("), std::string_view::npos) << row.source << ": " << text[0].text;
    // The entry made in this process names the same place.
    const auto& call = journal.call_of(first + i);
    ASSERT_NE(call.file, nullptr);
    ASSERT_EQ(row.source, std::string(call.file) + ":" + std::to_string(call.line));
  }
  // The seed is painted by the first test in the body, every other pixel by the neighbour loop's.
  EXPECT_NE(rc4.front().source, rc4.back().source);
  Device::get().stop_journal();
}

// The README's example is what this run gives: its plot of Rc4's visiting order (the tenth of the
// fill in which each pixel was painted, every other pixel of the square) and its count of Rc4's
// rows by source line, the two blocks that follow the awk commands.
TEST_F(TableOfARun, IsWhatTheReadmeShows) {
  std::istringstream readme(rasterlab::testing::read_file(RASTERLAB_README));
  std::vector<std::string> plot, counts;
  std::vector<std::string>* block = nullptr;
  for (std::string line; std::getline(readme, line);) {
    if (line.find("seedfill.csv") != std::string::npos && line.find("print r") != std::string::npos) {
      block = &plot;
    } else if (line.find("uniq -c") != std::string::npos && line.find("seedfill.csv") != std::string::npos) {
      block = &counts;
    } else if (block && line.starts_with("    ")) {
      block->push_back(line.substr(4));
    } else {
      block = nullptr;
    }
  }
  std::map<std::pair<int, int>, std::size_t> order;
  std::map<std::string, int> by_source;
  for (const Row& row : rows_) {
    if (row.routine != "Rc4") continue;
    order.emplace(std::pair{row.x, row.y}, order.size());
    ++by_source[row.source];
  }
  ASSERT_FALSE(order.empty());
  std::vector<std::string> expected_plot;
  for (int y = 121; y <= 169; y += 2) {
    std::string digits;
    for (int x = 401; x <= 449; x += 2) digits += static_cast<char>('0' + 10 * order.at({x, y}) / order.size());
    expected_plot.push_back(digits);
  }
  EXPECT_EQ(plot, expected_plot);
  std::vector<std::string> expected_counts;
  for (const auto& [source, n] : by_source) {
    char line[80];
    std::snprintf(line, sizeof line, "%7d %s", n, source.c_str());
    expected_counts.push_back(line);
  }
  EXPECT_EQ(counts, expected_counts);
}

}  // namespace
