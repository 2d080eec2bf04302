// The lens's words on the pixel under the pointer.
#include "lens_info.h"

#include <algorithm>
#include <cstdio>

#include "line_wrap.h"

namespace rasterlab::device {
namespace {

// Turns the facts about one pixel into short lines of text. The writer's part is filled in from
// the journal first, and then the lines are built in three groups, head, call and tail, each
// wrapped to the column limit as it is added. Keeping the groups apart until the end lets the
// call's text shrink without losing the lines that follow it.
std::string point(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

std::string hex_rgb(std::uint32_t rgb) {
  char text[8];
  // Six digits, the # and the closing zero fill the eight bytes exactly; the mask keeps a set top
  // byte from adding digits.
  std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(rgb & 0xFFFFFF));
  return text;
}

void append(std::vector<std::string>& lines, const std::string& line, std::size_t columns) {
  constexpr std::size_t kLeastColumns = 6;  // the lens's words are cut no narrower than this
  wrap_into(line, columns, kLeastColumns, lines);
}

}  // namespace

void describe_writer(const Journal& journal, const PixelWriter& writer, LensPixelInfo& info) {
  info.journaled = true;
  info.writer = writer;
  // Cleared before the early return, so a pixel without a kept writer doesn't show the call of the
  // one before.
  info.step = info.call_number = 0;
  info.call_text.clear();
  info.routine.clear();
  info.source.clear();
  if (writer.kind != PixelWriter::Kind::kKept) return;
  const JournalCall& call = journal.call_of(writer.change);
  // Counted from 1 at the oldest kept change: with first_kept 100, change 104 is step 5.
  info.step = writer.change - journal.first_kept() + 1;
  info.call_number = call.number;
  info.call_text = journal.call_text(call);
  if (call.routine) info.routine = call.routine;
  info.source = call_source(call);
}

std::vector<std::string> lens_lines(const LensPixelInfo& info, std::size_t columns, std::size_t most) {
  std::vector<std::string> head, call, tail;
  append(head,
         "screen " + point(info.x, info.y) + " viewport " + point(info.viewport_x, info.viewport_y) +
             (info.in_viewport ? "" : " outside"),
         columns);
  append(head,
         "index " + std::to_string(info.index) + ": " + (info.ega >= 0 ? "EGA " + std::to_string(info.ega) + " " : "") +
             hex_rgb(info.rgb),
         columns);
  using Kind = PixelWriter::Kind;
  if (!info.journaled) {
    append(tail, "who wrote it: " + info.no_journal, columns);
  } else if (info.writer.kind == Kind::kKept) {
    append(call, "call " + std::to_string(info.call_number) + " " + info.call_text, columns);
    append(tail, (info.routine.empty() ? "" : "in " + info.routine + ", ") + "step " + std::to_string(info.step),
           columns);
    if (!info.source.empty()) append(tail, "at " + info.source, columns);
  } else if (info.writer.kind == Kind::kDropped) {
    append(tail, "written by a change the journal has dropped", columns);
  } else if (info.writer.kind == Kind::kNotWritten) {
    append(tail, "not written since the journal began", columns);
  } else {
    append(tail, "not written by a change the journal keeps", columns);
  }
  if (info.marked_call != 0) append(tail, "dots: the pixels of call " + std::to_string(info.marked_call), columns);
  // The call's text gives way first, then whatever comes last.
  const std::size_t fixed = head.size() + tail.size();
  if (!call.empty() && fixed + call.size() > most) {
    // With most 6, two head lines and two tail lines, a call of four lines is cut to two. If head
    // and tail already fill the limit, one call line still stays.
    const std::size_t room = most > fixed ? most - fixed : 1;
    call.resize(std::max<std::size_t>(room, 1));
    std::string& last = call.back();
    // Three columns are given up for the dots, so at 30 columns the last line keeps at most 27
    // characters.
    last = last.substr(0, std::min(last.size(), columns >= 3 ? columns - 3 : 0)) + "...";
  }
  std::vector<std::string> lines = std::move(head);
  lines.insert(lines.end(), call.begin(), call.end());
  lines.insert(lines.end(), tail.begin(), tail.end());
  // Reached when head and tail alone are too long, or the one call line kept tips them over; the
  // end of the tail is what goes.
  if (lines.size() > most) lines.resize(most);
  return lines;
}

}  // namespace rasterlab::device
