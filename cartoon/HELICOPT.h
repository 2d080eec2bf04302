// The helicopter, flying to the right and bobbing, with its main rotor, tail rotor and windows.
#pragma once

#include <cstdint>

// Three thick rotor lines through (x, y); x also sets the rotor's phase.
void Vint_1(std::int16_t x, std::int16_t y);
// One thick tail-rotor line through (x, y); x also sets its phase.
void Propeller(std::int16_t x, std::int16_t y);
// A blue round window centred on (X, Y).
void Ilum(std::int16_t X, std::int16_t Y);
// The whole helicopter; num is its x position and the phase of its bobbing and rotors.
void Helicopter(std::int16_t num);
