// The one list of programs, programs.txt, and what is made from it or must agree with it: the
// README's table of programs, the page's generated list, and each program's folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "pixel_art.h"
#include "programs.h"

namespace rasterlab::reliability {
namespace {

namespace fs = std::filesystem;

const fs::path kSource = RASTERLAB_SOURCE_DIR;

std::vector<std::string> listed_names() {
  std::vector<std::string> names;
  for (const ListedProgram& program : listed_programs()) names.push_back(program.name);
  return names;
}

// The names in backticks that open the rows of the README's first table, the table of programs.
std::vector<std::string> readme_table_names(const std::string& readme) {
  std::vector<std::string> names;
  std::istringstream lines(readme);
  bool in_table = false;
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with("|")) {
      if (in_table) break;
      continue;
    }
    in_table = true;
    if (!line.starts_with("| `")) continue;  // the heading and the rule under it
    const std::size_t end = line.find('`', 3);
    if (end != std::string::npos) names.push_back(line.substr(3, end - 3));
  }
  return names;
}

TEST(ProgramList, ReadmeTableNamesExactlyTheListedPrograms) {
  const std::string readme = testing::read_file((kSource / "README.md").string());
  EXPECT_EQ(readme_table_names(readme), listed_names())
      << "README.md's table of programs and programs.txt disagree";
}

TEST(ProgramList, ReadmeTableReaderFindsTheRowsOfTheFirstTableOnly) {
  const std::string readme =
      "# title\n\n| program | what | |\n|---|---|---|\n| `one` | a | b |\n| `two` | c | d |\n\n"
      "| option | meaning |\n|---|---|\n| `--keys` | x |\n";
  EXPECT_EQ(readme_table_names(readme), (std::vector<std::string>{"one", "two"}));
}

TEST(ProgramList, PageListNamesTheListedProgramsInTheirOrder) {
  const std::string page_list = testing::read_file(PROGRAM_LIST_JS);
  std::vector<std::string> names;
  const std::string mark = "{ name: \"";
  for (std::size_t at = page_list.find(mark); at != std::string::npos; at = page_list.find(mark, at)) {
    at += mark.size();
    names.push_back(page_list.substr(at, page_list.find('"', at) - at));
  }
  EXPECT_EQ(names, listed_names());
}

TEST(ProgramList, EveryListedProgramHasItsFolderWithMainReadmeAndRuns) {
  ASSERT_FALSE(listed_programs().empty());
  for (const ListedProgram& program : listed_programs()) {
    for (const char* file : {"CMakeLists.txt", "main.cpp", "README.md", "runs.txt"}) {
      EXPECT_TRUE(fs::is_regular_file(kSource / program.name / file)) << program.name << "/" << file;
    }
    EXPECT_FALSE(program.statuses.empty()) << program.name << "/runs.txt documents no status";
  }
}

}  // namespace
}  // namespace rasterlab::reliability
