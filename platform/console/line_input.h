// Typed input: one line editor shared by every reader, and the unread rest of the last line.
#pragma once

#include <cstddef>
#include <string_view>

namespace rasterlab::console {

// The next input character without taking it: a code page 866 code, or '\n' at the line's end.
// When the last line has been used up, a new one is edited first.
int peek_input();
// Takes the character peek_input() showed.
void take_input();
// Drops what is left of the current line, its end included (nothing is read).
void drop_line();
// True while a line has been typed and not used up.
bool line_pending();
// The unread rest of the current line, without its end (call peek_input first).
std::string_view rest_of_line();
// Takes n characters of rest_of_line().
void take_chars(std::size_t n);

// Ends the program with status 106 after reporting invalid numeric input.
[[noreturn]] void invalid_number();
// For a fuzz target that runs the readers in its own process: after the report on the console,
// leave() is called instead of the copy on standard error and the end of the program. It must
// not return; it throws to the target.
void on_invalid_number(void (*leave)());

}  // namespace rasterlab::console
