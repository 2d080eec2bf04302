// Reading the text screen of a snapshot (NAME.txt) and finding the menu's cursor mark in it;
// shared by the fplot and polarplot tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "whole_run.h"

namespace menu_testing {

// Rows 1-25 of the text screen; rows[0] is row 1.
inline std::vector<std::string> TextRows(const std::string& path) { return rasterlab::testing::text_rows(path); }

// The row (1-25) whose columns 21-26 hold the mark "----->", or 0 when none or several do.
inline int MarkRow(const std::vector<std::string>& rows) {
  int found = 0;
  for (int r = 1; r <= static_cast<int>(rows.size()); ++r) {
    if (rows[r - 1].size() >= 26 && rows[r - 1].substr(20, 6) == "----->") {
      if (found != 0) return 0;
      found = r;
    }
  }
  return found;
}

// Row text as the snapshot keeps it: the menu line written from column 20, trailing blanks cut.
inline std::string FromColumn20(const std::string& line) {
  std::string row = std::string(19, ' ') + line;
  row.erase(row.find_last_not_of(' ') + 1);
  return row;
}

// An item row with the mark over its leading blanks.
inline std::string Marked(const std::string& row) { return std::string(20, ' ') + "----->" + row.substr(26); }

}  // namespace menu_testing
