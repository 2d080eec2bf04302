// The program's own sources, embedded in it when it is built, so that the replay and the lens can
// show the line of the program that drew a pixel. Files are named by their path relative to the
// project's root ("seedfill/FILL.cpp"), as the programs' drawing calls name the place they are
// made; a program built elsewhere simply has none.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace rasterlab::device {

// The whole text of the named source, or empty when it was not embedded.
std::string_view program_source(std::string_view name);

struct SourceLine {
  unsigned number = 0;
  std::string_view text;  // without its line end
};
// Up to `before` lines before line `number` (counted from 1), that line, and up to `after` lines
// after it; empty when the source is not there or has no such line.
std::vector<SourceLine> source_lines_around(std::string_view name, unsigned number, unsigned before, unsigned after);

}  // namespace rasterlab::device

namespace rasterlab::detail {
// Called by the code generated for each program before main.
void register_program_source(const char* name, const unsigned char* text, std::size_t size);
}  // namespace rasterlab::detail
