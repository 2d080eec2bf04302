// surfview: a 27 x 27 wireframe of the saddle z = x^2/33 - y^2/33, turned, tilted and scaled from
// the keyboard on two alternating video pages.
#pragma once

// The mesh: mas[i][j] holds (x, y, z) of row i (the y direction), column j (the x direction).
extern float mas[27][27][3];
extern float minx, maxx, miny, maxy;  // the ranges of x and y
extern float maxX, maxY;              // the largest screen column and row
extern float ax;                      // rotation about the mesh's y axis, radians
extern float ay;                      // tilt about the screen's horizontal axis, radians

float func(float x, float y);
void setmas();
double X(float x, float z);
double Y(float y, float z);
void rotate_mesh(float angle, float arr[27][27][3]);
void draw(float mas[27][27][3], int color);
void rotor(float angle, int color);
void detect();
void cycle();
