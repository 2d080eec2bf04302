// The random key scripts of the key storms.
#include "key_storm.h"

#include <array>
#include <random>
#include <string_view>

namespace rasterlab::reliability {
namespace {

// Picked by index, so adding, removing or reordering entries changes the scripts that existing
// seeds produce. "{{" stands for a typed brace.
constexpr std::array<std::string_view, 21> kNamedKeys = {
    "{Enter}", "{Esc}",  "{Space}", "{Tab}",  "{Backspace}", "{Up}",  "{Down}",
    "{Left}",  "{Right}", "{Home}", "{End}",  "{PgUp}",      "{PgDn}", "{Ins}",
    "{Del}",   "{F1}",   "{F2}",   "{F5}",   "{F9}",        "{F10}", "{{"};

constexpr std::array<std::string_view, 8> kCyrillic = {"а", "Я", "ё", "Ж", "п", "Н", "ы", "Ъ"};

// Each draw advances the one engine, so the number and order of draws are part of what a seed
// means. n must not be 0, since it is the divisor.
class Dice {
 public:
  explicit Dice(std::uint32_t seed) : engine_(seed) {}
  // 0 .. n-1; the engine's raw output keeps scripts the same under every standard library.
  unsigned below(unsigned n) { return static_cast<unsigned>(engine_() % n); }

 private:
  std::mt19937 engine_;
};

// Draws from the 95 characters from space to '~'. A brace is doubled because a single one would
// open a key name.
void printable(Dice& dice, std::string& out) {
  const char c = static_cast<char>(' ' + dice.below(95));
  out += c == '{' ? std::string("{{") : std::string(1, c);
}

// A number as a user might type it, sometimes with a sign, point or exponent.
void number(Dice& dice, std::string& out) {
  if (dice.below(4) == 0) out += dice.below(2) ? '-' : '+';
  // The inner draw picks the limit: one time in six up to 25 digits, more than a 64-bit integer
  // holds, otherwise up to 5.
  const unsigned digits = 1 + dice.below(dice.below(6) == 0 ? 25 : 5);
  for (unsigned i = 0; i < digits; ++i) out += static_cast<char>('0' + dice.below(10));
  if (dice.below(3) == 0) {
    out += '.';
    // The count may be 0, which leaves a bare trailing point such as "12."
    for (unsigned i = dice.below(4); i > 0; --i) out += static_cast<char>('0' + dice.below(10));
  }
  if (dice.below(5) == 0) {
    out += dice.below(2) ? 'e' : 'E';
    if (dice.below(2)) out += '-';
    // Exponents reach 399, past the range of a double (about 1e308), so overflow and underflow
    // both get typed.
    out += std::to_string(dice.below(400));
  }
}

}  // namespace

std::string storm_script(std::uint32_t seed) {
  Dice dice(seed);
  std::string out;
  const unsigned items = 1 + dice.below(80);
  for (unsigned i = 0; i < items; ++i) {
    // One draw out of 100 picks the kind, so the width of each band below is its percentage: 45 to
    // 59 gives Enter 15 percent, 60 and 61 give Esc 2 percent.
    const unsigned kind = dice.below(100);
    if (kind < 20) {
      printable(dice, out);
    } else if (kind < 30) {
      out += static_cast<char>('0' + dice.below(10));
    } else if (kind < 45) {
      number(dice, out);
    } else if (kind < 60) {
      out += "{Enter}";
    } else if (kind < 62) {
      out += "{Esc}";
    } else if (kind < 70) {
      out += "{Backspace}";
    } else if (kind < 84) {
      out += kNamedKeys[dice.below(kNamedKeys.size())];
    } else if (kind < 88) {
      out += kCyrillic[dice.below(kCyrillic.size())];
    } else if (kind < 91) {
      for (unsigned n = 80 + dice.below(300); n > 0; --n) printable(dice, out);  // a long line
    } else if (kind < 96) {
      out += "{wait " + std::to_string(dice.below(2000)) + "}";
    } else {
      out += "{burst}";
      // One to eight keys, and the closing mark follows them in every case.
      for (unsigned n = 1 + dice.below(8); n > 0; --n) {
        if (dice.below(2)) {
          printable(dice, out);
        } else {
          out += kNamedKeys[dice.below(kNamedKeys.size())];
        }
      }
      out += "{end}";
    }
  }
  return out;
}

}  // namespace rasterlab::reliability
