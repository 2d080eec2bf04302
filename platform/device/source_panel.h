// The replay's view of the program's source: the lines around the place of the call shown, with
// that line marked, from the sources the program embeds; a heading names the call and its place,
// or says why there is no line to show.
#pragma once

#include <string>
#include <vector>

#include "journal.h"

namespace rasterlab::device {

struct SourcePanel {
  std::vector<std::string> lines;  // UTF-8: the heading, then numbered source lines
  int marked = -1;                 // the index in `lines` of the call's own line; -1 none
  int clear_row = -1;              // the screen row of the change shown, which it must not hide
};

// "seedfill/FILL.cpp:77" for a call made at a known place; empty otherwise.
std::string call_place(const JournalCall& call);
// " at seedfill/FILL.cpp:77", or empty: for the replay's words on a call.
inline std::string at_place(const JournalCall& call) {
  const std::string place = call_place(call);
  return place.empty() ? place : " at " + place;
}

// The panel for the call (none: before the first call) described by its text, with up to
// `around` lines before and after its own.
SourcePanel source_panel(const JournalCall* call, const std::string& call_text, unsigned around);

}  // namespace rasterlab::device
