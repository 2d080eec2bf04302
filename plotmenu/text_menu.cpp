// The shared menu loop: the whole menu is redrawn on every pass, which also wipes the old mark.
#include "text_menu.h"

#include <rasterlab/console.h>

#include <cassert>
#include <cstdlib>

namespace text_menu {
namespace {

constexpr int kLineColumn = 20;
constexpr int kLineWidth = 43;
constexpr int kMarkColumn = 21;
constexpr const char* kMark = "----->";
constexpr const char* kMarkEraser = "      ";
constexpr int kScreenBackground = 9;

constexpr int kDown = 80;  // second code of Down, or a typed capital P
constexpr int kUp = 72;    // second code of Up, or a typed capital H
constexpr int kEnter = 13;

// Characters, not bytes: the Cyrillic letters take two bytes each in UTF-8.
int character_count(const std::string& text) {
  int count = 0;
  for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

// Nine blanks, the text, and blanks up to the line's width.
std::string item_line(const std::string& text) {
  std::string line = std::string(9, ' ') + text;
  const int width = character_count(line);
  assert(width <= kLineWidth);
  return line + std::string(static_cast<std::size_t>(kLineWidth - width), ' ');
}

void write_at(int row, const char* text) {
  gotoxy(kMarkColumn, row);
  write_text(text);
}

}  // namespace

std::string menu_line(const Menu& menu, int row) {
  const std::string rule = " " + std::string(41, '-') + " ";
  switch (row) {
    case 7:
    case 16: return rule;
    case 8: return std::string(14, ' ') + "Выберите функцию" + std::string(13, ' ');
    case kExitRow: return item_line("6.   Выход.");
    default:
      if (row >= kFirstItemRow && row < kExitRow) return item_line(menu.items[row - kFirstItemRow]);
      return std::string(kLineWidth, ' ');
  }
}

void RunMenu(const Menu& menu) {
  textbackground(kScreenBackground);
  clrscr();
  int row = kFirstItemRow;
  int key = 0;
  textbackground(menu.background);
  for (;;) {
    for (int line_row = 7; line_row <= 16; ++line_row) {
      gotoxy(kLineColumn, line_row);
      write_line(menu_line(menu, line_row).c_str());
    }
    write_at(row, kMark);
    key = getch();
    if (key == kDown) {
      key = 0;
      write_at(row, kMarkEraser);
      if (row == kExitRow) row = kFirstItemRow - 1;
      row = row + 1;
      write_at(row, kMark);
    }
    if (key == kUp) {
      key = 0;
      write_at(row, kMarkEraser);
      if (row == kFirstItemRow) row = kExitRow + 1;
      row = row - 1;
      write_at(row, kMark);
    }
    if (row == kExitRow && key == kEnter) std::exit(1);  // the screen is left as it is
    for (int item_row = kFirstItemRow; item_row < kExitRow; ++item_row) {
      if (row == item_row && key == kEnter) {
        row = menu.Choose(row - 9);
        key = 0;
        textbackground(kScreenBackground);
        clrscr();
        textbackground(menu.background);
      }
    }
  }
}

}  // namespace text_menu
