// The tractor and its barrel trailer, both rolling on wheels with turning spokes.
#pragma once

#include <cstdint>

// A thick rim of radius rad round (x, y) and three thin spokes; the spokes turn 1 / v_ob radians
// for each pixel that x advances.
void Wheel(std::int16_t x, std::int16_t y, std::int16_t rad, float v_ob);
// The barrel trailer behind a tractor at Num: barrel, tow bar, label and wheel.
void Bochka(std::int16_t Num);
// The tractor with its body at columns Num to Num + 100, then its trailer.
void Traktor(std::int16_t Num);
