// The typed line with the cell of each character; its reals read as the console's scanf reads them.
#include "typed_line.h"

#include <rasterlab/console.h>

#include <cstddef>
#include <string>

namespace {

constexpr std::size_t kLongestLine = 127;  // as long as the console's own line editor takes

struct Line {
  std::string text;  // code page 866 codes, as the keys gave them
  Echo cells;        // cells[i] is where text[i] was echoed
  std::size_t pos = 0;
  bool pending = false;  // typed and not used up; at text.size() the line's end is still unread
};

Line& line() {
  static Line current;
  return current;
}

// One line from the keyboard, each character echoed at the cursor and its cell noted.
void edit_line() {
  Line typed;
  for (;;) {
    const int key = getch();
    if (key == 0) {  // an extended key: its scan code is taken with it, nothing is typed
      getch();
      continue;
    }
    if (key == 13) break;
    if (key == 8) {
      if (!typed.text.empty()) {
        const Cell last = typed.cells.back();
        typed.text.pop_back();
        typed.cells.pop_back();
        gotoxy(last.column, last.row);
        write_text(" ");
        gotoxy(last.column, last.row);
      }
      continue;
    }
    if (key < 32 || typed.text.size() >= kLongestLine) continue;
    typed.cells.push_back({wherex(), wherey()});
    typed.text += static_cast<char>(key);
    putch(key);
  }
  write_line();
  typed.pending = true;
  line() = typed;
}

// The next character without taking it, '\n' at the line's end; a new line is edited first when
// the last one is used up.
int peek_key() {
  Line& in = line();
  if (!in.pending) edit_line();
  return in.pos < in.text.size() ? static_cast<unsigned char>(in.text[in.pos]) : '\n';
}

void take_key() {
  Line& in = line();
  if (in.pos < in.text.size()) {
    ++in.pos;
  } else {
    in.pending = false;
  }
}

}  // namespace

bool read_typed_real(float* value, Echo* echo) {
  while (peek_key() == ' ' || peek_key() == '\n') take_key();
  Line& in = line();
  // The number is read as scanf's %f reads it.
  const auto length = static_cast<std::size_t>(rasterlab::scan_real(in.text.c_str() + in.pos, value));
  const std::size_t end = length == 0 ? in.text.size() : in.pos + length;
  echo->assign(in.cells.begin() + static_cast<std::ptrdiff_t>(in.pos),
               in.cells.begin() + static_cast<std::ptrdiff_t>(end));
  if (length == 0) {
    in.pending = false;  // the rejected text goes with the rest of its line
    return false;
  }
  in.pos = end;
  return true;
}

void blank_echo(const Echo& echo) {
  for (const Cell& cell : echo) {
    gotoxy(cell.column, cell.row);
    write_text(" ");
  }
}
