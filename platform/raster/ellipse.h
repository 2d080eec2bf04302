// Ellipse outlines and arcs.
#pragma once

#include "canvas.h"
#include "line.h"
#include "write_log.h"

namespace rasterlab::raster {

// Draws the arc of the ellipse centred at (cx, cy) with radii rx, ry (canvas-relative) from
// start_deg to end_deg, counter-clockwise with y up on screen: the point at angle t is
// (cx + rx cos t, cy - ry sin t). An end before the start means one turn more (270..450 and
// 270..90 are both the right half); a sweep of 360 or more is the whole ellipse. A partial arc
// begins and ends on the pixels nearest its two end points. A zero radius gives a line or a
// point; a negative radius or one above kMaxRadius draws nothing.
//
// Thickness 3 widens each pixel across the curve (vertically where the curve is flatter than
// 45 degrees, horizontally elsewhere); other thicknesses draw one pixel. The line pattern does
// not apply: arcs are solid. Exclusive-or mode changes each pixel once.
void draw_arc(const Canvas& canvas, long long cx, long long cy, long long start_deg,
              long long end_deg, long long rx, long long ry, const Pen& pen);

// The whole outline as draw_arc draws it with a thin opaque pen of this colour, radii above 0
// (others draw nothing here), each pixel that changes appended to the log in the order drawn.
void draw_outline_logged(const Canvas& canvas, long long cx, long long cy, long long rx, long long ry,
                         std::uint8_t colour, WriteLog& log);

}  // namespace rasterlab::raster
