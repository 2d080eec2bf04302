// rasterlab console: the 80 x 25 text screen, the keyboard, the clock and number input.
//
// Text is UTF-8 in the program and code page 866 on the screen. While graphics mode is open,
// console text is drawn on the graphics screen in cells of 8 x 16 pixels (8 x 14 on 350 lines),
// cell (c, r) starting at pixel (8(c - 1), 16(r - 1)).
//
// Keys are byte codes: characters as their code page 866 code, Enter 13, Esc 27, Backspace 8,
// Tab 9; an extended key (arrows, Home, End, PgUp, PgDn, Ins, Del, F1-F10) is 0 followed by its
// scan code at the next read.
//
// Number input comes from one line editor (echoed at the cursor, Backspace works, Enter ends the
// line). Typed text that is not a number, where the reader demands one, ends the program with
// status 106 after a one-line report on the console and on standard error.
//
// Programs end with std::exit or by returning from main; either way the device writes its final
// snapshot and closes the window.
//
//   #include <rasterlab/console.h>
//
//   int main() {
//     clrscr();
//     write_line("Как вас зовут?");
//     long n = read_integer();   // "12 34" typed: 12 now, 34 at the next read
//     rasterlab::printf("%ld\n", n);
//     getch();
//   }
#pragma once

// Keyboard.
int getch();   // waits for one key; no echo
int kbhit();   // non-zero when a key is waiting; nothing is taken

// Clock.
void delay(unsigned milliseconds);

// Text screen.
void clrscr();                 // blanks in the current background, cursor to (1, 1)
void gotoxy(int column, int row);
int wherex();
int wherey();
void textbackground(int color);  // only the low three bits count
void textcolor(int color);
void write_text(const char* text);       // at the cursor, no line end
void write_line(const char* text = "");  // at the cursor, then to column 1 of the next row
void putch(int code);                    // one character by its code page 866 code, a key's code

// Whole-value reads from the line editor.
long read_integer();  // next integer of the input; blanks and line ends before it skipped
double read_real();   // next real; the rest of its line is dropped
void read_line();     // waits for Enter; the rest of the current line is dropped

namespace rasterlab {

// Formatted text at the cursor, as the standard library formats it.
int printf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Reads from the line editor: %d %ld %f %lf %g, %s (into at least 128 bytes: a line holds at most
// 127 characters) and literal blanks. Returns the number of
// values stored; a value that does not parse is left unchanged and the rest of its line dropped.
int scanf(const char* format, ...) __attribute__((format(scanf, 1, 2)));

// What scanf's %f takes from the start of TEXT, for a program that edits its own line: the length
// of the longest prefix that is a decimal real, its value stored in *value as %f stores it; 0,
// with *value unchanged, when TEXT does not start with one.
int scan_real(const char* text, float* value);

}  // namespace rasterlab
