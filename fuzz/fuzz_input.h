// Turns fuzz bytes into drawing arguments: small values near the page most of the time, and the
// values that break arithmetic (16-bit and 32-bit limits and beyond) often enough to matter.
#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>

namespace rasterlab::fuzzing {

class FuzzInput {
 public:
  FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  bool empty() const { return at_ >= size_; }
  // The next byte, 0 once the input is used up.
  std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
  unsigned below(unsigned n) { return byte() % n; }
  // Reads are sequenced one per statement: the operands of an operator are evaluated in an order
  // the compiler picks, and a corpus must decode the same under every compiler.
  std::uint16_t word() {
    const unsigned high = byte();
    return static_cast<std::uint16_t>(high << 8 | byte());
  }

  // A coordinate or length: within a spread of values around 0 .. spread * 7 / 8, at a limit, or
  // any 32-bit value.
  int number(int spread = 128) {
    static constexpr int kLimits[] = {0,     1,      -1,     2,       32767,   -32767, -32768,
                                      32768, -32769, 65535,  65536,   1 << 20, -(1 << 20),
                                      1 << 30, INT_MAX, INT_MIN, INT_MAX - 1, INT_MIN + 1};
    const unsigned kind = below(8);
    if (kind < 5) return static_cast<int>(word() % spread) - spread / 8;
    if (kind == 5) return kLimits[below(sizeof kLimits / sizeof kLimits[0])];
    const std::uint32_t high = word();
    return static_cast<int>(high << 16 | word());
  }

  // Up to max_length arbitrary bytes.
  std::string bytes(std::size_t max_length) {
    std::string out;
    for (std::size_t n = below(static_cast<unsigned>(max_length + 1)); n > 0 && !empty(); --n) {
      out += static_cast<char>(byte());
    }
    return out;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

}  // namespace rasterlab::fuzzing
