// Seeded random key scripts: everything a user might hammer on the keyboard, reproducible from
// the seed alone.
#pragma once

#include <cstdint>
#include <string>

namespace rasterlab::reliability {

// A key script of printable and Cyrillic characters, digits, numbers, Enter, Esc, Backspace,
// arrows, the other named keys, F1-F10, long lines, waits and bursts. The same seed always gives
// the same script, on every platform (the generator uses only the raw engine output).
std::string storm_script(std::uint32_t seed);

}  // namespace rasterlab::reliability
