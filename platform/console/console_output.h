// Console text output shared by the writers, printf and the line editor's echo.
#pragma once

#include <string_view>

namespace rasterlab::console {

// Writes code page 866 text at the cursor. Line feed means a new line (column 1 of the next
// row). While graphics mode is open the characters are drawn on the active page in the console
// cell grid; with no display they are echoed to standard output as well.
void write_cp866(std::string_view text);

// Rows of the console grid for the current mode.
int console_rows();

}  // namespace rasterlab::console
