// The lines typed at curveplot's prompts. The program edits and echoes them itself, noting the
// console cell of every character, so that an entry it does not take (text that is not a number,
// or a value the plot cannot scale) can be blanked exactly where it was echoed, even when it was
// typed on an earlier prompt's line or ran on into the next row.
#pragma once

#include <vector>

struct Cell {
  int column, row;  // console cell, counted from 1
};

// The cells in which a piece of typed text was echoed.
using Echo = std::vector<Cell>;

// Reads the next real as scanf("%f") reads one: blanks and line ends before it are skipped, a new
// line is edited whenever the last one is used up (echoed at the cursor, Backspace corrects, Enter
// ends it, extended keys are ignored), the longest prefix that reads as a decimal real is taken
// and the rest stays for the next read. Values beyond single precision become infinities.
// True with the value in *value and the number's cells in *echo. False when the next text is not
// a number: *value is left alone, the rest of the line is dropped, and *echo holds the cells of
// that rejected text up to the line's end.
bool read_typed_real(float* value, Echo* echo);

// Writes a blank into every cell of the echo.
void blank_echo(const Echo& echo);
