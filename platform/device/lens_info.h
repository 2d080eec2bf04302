// What the lens says of the pixel under the pointer, and the lines it says it in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "journal.h"
#include "lens_owners.h"

namespace rasterlab::device {

struct LensPixelInfo {
  int x = 0, y = 0;                    // on the screen (the page shown)
  int viewport_x = 0, viewport_y = 0;  // from the viewport's top-left corner
  bool in_viewport = true;
  int index = 0;        // palette index
  int ega = -1;         // the EGA colour that index shows; -1 not known
  std::uint32_t rgb = 0;  // 0xRRGGBB
  bool journaled = false;  // a journal covers the page; without one nothing is known of writers
  std::string no_journal = "no journal";  // why none does, as the lens says it
  PixelWriter writer;
  // With a kept writer: the change counted from 1 at the oldest change kept (as replay counts
  // its steps), and its call.
  std::uint64_t step = 0;
  std::uint64_t call_number = 0;
  std::string call_text;  // "line(160, 238, 476, 238)"
  std::string routine;    // the program routine the call was made in; empty when it named none
  std::string source;     // "FILE:LINE" of the call, once the journal keeps where calls were made
  std::uint64_t marked_call = 0;  // the call whose pixels the lens marks; 0 none
};

// The writer's part of the info, from the journal.
void describe_writer(const Journal& journal, const PixelWriter& writer, LensPixelInfo& info);

// Whether entries of this kind keep where in the program their call was made.
template <class Call>
inline constexpr bool keeps_call_place = requires(const Call& call) {
  call.file;
  call.line;
};

// "FILE:LINE" of the place in the program a journal entry says its call was made, the file
// without its folders; empty for an entry that does not say (or a journal that keeps no places).
template <class Call>
std::string call_source(const Call& call) {
  if constexpr (keeps_call_place<Call>) {
    if (call.file == nullptr || *call.file == '\0') return {};
    std::string file = call.file;
    if (const std::size_t slash = file.find_last_of("/\\"); slash != std::string::npos) file.erase(0, slash + 1);
    return file + ":" + std::to_string(call.line);
  } else {
    return {};
  }
}

// The lines under the magnified pixels, each at most `columns` characters, at most `most` of
// them: a long call text is wrapped, and cut when it would push the lines after it out.
std::vector<std::string> lens_lines(const LensPixelInfo& info, std::size_t columns, std::size_t most);

}  // namespace rasterlab::device
