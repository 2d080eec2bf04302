// The typed line with the cell of each character, and the reading of reals from it.
#include "typed_line.h"

#include <rasterlab/console.h>

#include <array>
#include <cctype>
#include <cstdlib>
#include <limits>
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

// 0xB0-0xDF of code page 866: shades, box drawing and blocks.
constexpr std::array<char16_t, 48> kBoxes = {
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580};

// 0xF0-0xFF: Ё ё Є є Ї ї Ў ў ° ∙ · √ № ¤ ■ and the no-break space.
constexpr std::array<char16_t, 16> kLast = {0x0401, 0x0451, 0x0404, 0x0454, 0x0407, 0x0457,
                                            0x040E, 0x045E, 0x00B0, 0x2219, 0x00B7, 0x221A,
                                            0x2116, 0x00A4, 0x25A0, 0x00A0};

// The character that the key of code page 866 code 32-255 types.
char16_t key_character(int code) {
  if (code < 127) return static_cast<char16_t>(code);
  if (code == 127) return 0x2302;                                                  // ⌂
  if (code < 0xB0) return static_cast<char16_t>(0x0410 + code - 0x80);             // А-Я, а-п
  if (code < 0xE0) return kBoxes[static_cast<std::size_t>(code - 0xB0)];
  if (code < 0xF0) return static_cast<char16_t>(0x0440 + code - 0xE0);             // р-я
  return kLast[static_cast<std::size_t>(code - 0xF0)];
}

// That character as UTF-8, which is what console output takes.
std::string key_text(int code) {
  const char16_t c = key_character(code);
  std::string utf8;
  if (c < 0x80) {
    utf8 += static_cast<char>(c);
  } else if (c < 0x800) {
    utf8 += static_cast<char>(0xC0 | (c >> 6));
    utf8 += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    utf8 += static_cast<char>(0xE0 | (c >> 12));
    utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    utf8 += static_cast<char>(0x80 | (c & 0x3F));
  }
  return utf8;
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
    write_text(key_text(key).c_str());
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

bool typed_digit(std::size_t at) {
  const std::string& t = line().text;
  return at < t.size() && std::isdigit(static_cast<unsigned char>(t[at]));
}

// The length of the longest decimal real at the line's position: [sign] digits [. digits]
// [e [sign] digits], at least one digit before the exponent; 0 when there is none.
std::size_t real_length() {
  const std::string& t = line().text;
  const std::size_t start = line().pos;
  std::size_t i = start;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  std::size_t digits = 0;
  for (; typed_digit(i); ++i) ++digits;
  if (i < t.size() && t[i] == '.') {
    for (++i; typed_digit(i); ++i) ++digits;
  }
  if (digits == 0) return 0;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < t.size() && (t[j] == '+' || t[j] == '-')) ++j;
    if (typed_digit(j)) {
      while (typed_digit(j)) ++j;
      i = j;
    }
  }
  return i - start;
}

// A double held in single precision; beyond its range an infinity.
float to_float(double value) {
  constexpr double kLargest = std::numeric_limits<float>::max();
  if (value > kLargest) return std::numeric_limits<float>::infinity();
  if (value < -kLargest) return -std::numeric_limits<float>::infinity();
  return static_cast<float>(value);
}

}  // namespace

bool read_typed_real(float* value, Echo* echo) {
  while (peek_key() == ' ' || peek_key() == '\n') take_key();
  Line& in = line();
  const std::size_t length = real_length();
  const std::size_t end = length == 0 ? in.text.size() : in.pos + length;
  echo->assign(in.cells.begin() + static_cast<std::ptrdiff_t>(in.pos),
               in.cells.begin() + static_cast<std::ptrdiff_t>(end));
  if (length == 0) {
    in.pending = false;  // the rejected text goes with the rest of its line
    return false;
  }
  *value = to_float(std::strtod(in.text.substr(in.pos, length).c_str(), nullptr));
  in.pos = end;
  return true;
}

void blank_echo(const Echo& echo) {
  for (const Cell& cell : echo) {
    gotoxy(cell.column, cell.row);
    write_text(" ");
  }
}
