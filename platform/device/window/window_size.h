// How large the window is: frames are shown at a whole-number scale so pixels stay crisp.
#pragma once

namespace rasterlab::device {

struct Size {
  int width = 0;
  int height = 0;
  bool operator==(const Size&) const = default;
};

// The largest whole factor at which the frame fits in the available area; at least 1.
int scale_to_fit(Size frame, Size available);

// The window size for a new frame size. The first frame (previous frame empty) gets the frame at
// the largest scale that fits. Later the window keeps its size as long as the new frame fits in it
// at the scale the previous one was shown at; otherwise it becomes the new frame at that scale,
// or at a smaller one when the available area is too small.
Size window_size_for_frame(Size previous_frame, Size frame, Size window, Size available);

}  // namespace rasterlab::device
