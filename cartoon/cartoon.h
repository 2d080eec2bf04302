// The landscape, one frame of the animation and the page flip, drawn on the 640 x 350 screen.
#pragma once

#include <cstdint>

// The last frame number of each pass of the animation.
inline constexpr std::int16_t Kadrs = 770;

// Opens the 640 x 350 two-page mode, or reports the error, waits for a key and ends with status 1.
void init_graph();
// Light blue sky above row Y, green ground from row Y down.
void SkyAndGround(std::int16_t Y);
// A rain cloud whose base is centred on (X, Y), the rain falling down to row MaxY.
void RainAndClouds(std::int16_t X, std::int16_t Y, std::int16_t MaxY, std::int16_t Num);
// A house centred on column X standing on row Y, 2 S wide and 2 S high, walls in colour PAL.
void House(std::int16_t X, std::int16_t Y, std::int16_t S, std::int16_t PAL);
// A dotted grey road across the screen from row Y to row Y + DY.
void Doroga(std::int16_t Y, std::int16_t DY);
// The whole landscape for frame num.
void Background(std::int16_t num);
// Frame num: the landscape, the tractor and the helicopter.
void Kadr(std::int16_t num);
// Shows the page that frame Page was drawn on and makes the other page the drawing page.
void Flip(std::int16_t Page);
