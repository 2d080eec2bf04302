// The framed text menu of the two plotters: five items and an exit row between dashed rules, a
// cursor mark moved with Up and Down (or a typed capital P and H) with wrap-around, Enter to
// choose. Each program gives its own item lines, menu background and action.
#pragma once

#include <array>
#include <string>

namespace text_menu {

inline constexpr int kFirstItemRow = 10;  // item 1; item 5 is row 14
inline constexpr int kExitRow = 15;

struct Menu {
  std::array<const char*, 5> items;  // "1.   ..." for rows 10-14, shown from column 29
  int background;                    // the menu's text background; the screen around it gets 9
  int (*Choose)(int n);              // runs item n (1-5) and returns the cursor's row afterwards
};

// The 43 characters written from column 20 on menu row 7-16.
std::string menu_line(const Menu& menu, int row);

// The menu loop; the exit row ends the program with status 1.
[[noreturn]] void RunMenu(const Menu& menu);

}  // namespace text_menu
