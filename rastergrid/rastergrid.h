// The main module's routines besides main: opening graphics mode and the moving block.
#pragma once

// Opens graphics mode, or reports the library's error in text mode and ends with status 1.
void init_graph();

// Saves a 51 x 51 block drawn in the current fill settings at the top-left corner and moves it
// down to the right in 200 steps of 50 ms, leaving no trace; skipped when no buffer can be had.
void GO_Pixel();
