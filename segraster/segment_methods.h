// The four ways segraster rasterises a segment, pixel by pixel with putpixel. Ends are given in a
// Cartesian system whose origin is screen pixel (320, 240), x to the right and y upwards.
#pragma once

#include <cstdint>

void StepMethod(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::uint8_t colour);
void DdaMethod(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::uint8_t colour);
void BresenhamMethod(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                     std::uint8_t colour);
void TwoSidedStepMethod(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                        std::uint8_t colour);

// -1, 0 or +1 as r is negative, zero or positive.
int Sign(double r);
