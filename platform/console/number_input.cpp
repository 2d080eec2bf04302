// Whole-value readers and scanf over the shared line input.
#include <rasterlab/console.h>

#include <cctype>
#include <cstdarg>
#include <cstdlib>
#include <limits>
#include <string>

#include "line_input.h"

namespace rasterlab::console {
namespace {

bool blank(int c) { return c == ' ' || c == '\t' || c == '\n'; }

void skip_blanks() {
  while (blank(peek_input())) take_input();
}

// The characters up to the next blank or line end.
std::string take_token() {
  std::string token;
  while (!blank(peek_input())) {
    token += static_cast<char>(peek_input());
    take_input();
  }
  return token;
}

// Length of the longest prefix of s that is a decimal real: [sign] digits [. digits] [e [sign]
// digits], with at least one digit before the exponent. 0 when there is none.
std::size_t real_prefix(std::string_view s) {
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
  }
  if (digits == 0) return 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    const std::size_t exponent_start = j;
    while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) ++j;
    if (j > exponent_start) i = j;
  }
  return i;
}

// Length of the longest prefix that is an integer: [sign] digits.
std::size_t integer_prefix(std::string_view s) {
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  const std::size_t start = i;
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
  return i > start ? i : 0;
}

// Digits of an integer token, wrapping like the machine's registers so the low bits survive.
long long integer_value(std::string_view token) {
  unsigned long long value = 0;
  std::size_t i = token[0] == '+' || token[0] == '-' ? 1 : 0;
  for (; i < token.size(); ++i) value = value * 10 + static_cast<unsigned>(token[i] - '0');
  if (token[0] == '-') value = ~value + 1;
  return static_cast<long long>(value);
}

// A double in single precision; values beyond its range become infinities rather than undefined.
float to_float(double value) {
  constexpr double kLargest = std::numeric_limits<float>::max();
  if (value > kLargest) return std::numeric_limits<float>::infinity();
  if (value < -kLargest) return -std::numeric_limits<float>::infinity();
  return static_cast<float>(value);
}

}  // namespace
}  // namespace rasterlab::console

using namespace rasterlab::console;

long read_integer() {
  skip_blanks();
  const std::string token = take_token();
  if (integer_prefix(token) != token.size()) invalid_number();
  return static_cast<long>(integer_value(token));
}

double read_real() {
  skip_blanks();
  const std::string token = take_token();
  if (real_prefix(token) != token.size()) invalid_number();
  drop_line();
  return std::strtod(token.c_str(), nullptr);
}

int rasterlab::scan_real(const char* text, float* value) {
  const std::size_t n = real_prefix(text);
  if (n > 0) *value = to_float(std::strtod(std::string(text, n).c_str(), nullptr));
  return static_cast<int>(n);
}

void read_line() {
  if (!line_pending()) peek_input();
  drop_line();
}

int rasterlab::scanf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  int stored = 0;
  bool failed = false;
  for (const char* f = format; *f && !failed; ++f) {
    if (std::isspace(static_cast<unsigned char>(*f))) {
      while (line_pending() && blank(peek_input()) && peek_input() != '\n') take_input();
      continue;
    }
    if (*f != '%') {
      if (peek_input() == static_cast<unsigned char>(*f)) {
        take_input();
      } else {
        failed = true;
      }
      continue;
    }
    bool wide = false;
    if (f[1] == 'l') {
      wide = true;
      ++f;
    }
    const char conversion = *++f;
    if (conversion == '\0') break;
    skip_blanks();
    const std::string_view rest = rest_of_line();
    switch (conversion) {
      case 'd':
      case 'i': {
        const std::size_t n = integer_prefix(rest);
        if (n == 0) {
          failed = true;
          break;
        }
        const long long value = integer_value(rest.substr(0, n));
        if (wide) {
          *va_arg(args, long*) = static_cast<long>(value);
        } else {
          *va_arg(args, int*) = static_cast<int>(value);
        }
        take_chars(n);
        ++stored;
        break;
      }
      case 'f':
      case 'g':
      case 'e': {
        const std::size_t n = real_prefix(rest);
        if (n == 0) {
          failed = true;
          break;
        }
        const double value = std::strtod(std::string(rest.substr(0, n)).c_str(), nullptr);
        if (wide) {
          *va_arg(args, double*) = value;
        } else {
          *va_arg(args, float*) = to_float(value);
        }
        take_chars(n);
        ++stored;
        break;
      }
      case 's': {
        const std::string token = take_token();
        char* out = va_arg(args, char*);
        token.copy(out, token.size());
        out[token.size()] = '\0';
        ++stored;
        break;
      }
      default:
        failed = true;
        break;
    }
  }
  va_end(args);
  // Input that does not match is dropped with its line, so the next read starts afresh.
  if (failed) drop_line();
  return stored;
}
