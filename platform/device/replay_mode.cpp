// Replay mode's keys and pointer, and what the title bar and the lines over the picture say.
#include "replay_mode.h"

#include <algorithm>

#include "journal_reach.h"
#include "line_wrap.h"

namespace rasterlab::device {
namespace {

constexpr unsigned kSourceLinesAround = 4;  // before and after the call's own line
constexpr std::size_t kLeastColumns = 10;   // the lines are cut no narrower than this

}  // namespace

// The page of the journal's last call wins over the argument, which counts only while no call is
// recorded. The view then begins at the journal's present. The pointer, the place of the lines and
// the source choice carry over from the previous replay.
void ReplayMode::start(const Journal& journal, const std::vector<raster::Page>& pages, int page) {
  // The page being drawn: the one the latest call changed.
  if (!journal.calls().empty()) page = journal.calls().back().page;
  // Needs at least one page: with none the upper bound would be -1, below the lower one, and the
  // indexing after it would have nothing to reach.
  page = std::clamp(page, 0, static_cast<int>(pages.size()) - 1);
  view_.start(journal, pages[static_cast<std::size_t>(page)], page);
  // A pointer left from a larger picture is dropped, so lines() never reads outside this one:
  // (400, 100) kept from a 640 wide page goes when the new page is 320 wide. Both coordinates go
  // together, because other code tests only pointer_x_ for "none yet".
  if (pointer_x_ >= view_.picture().width || pointer_y_ >= view_.picture().height) pointer_x_ = pointer_y_ = -1;
  on_ = true;
}

void ReplayMode::key(const Journal& journal, ReplayKey key, int amount) {
  switch (key) {
    // A negative amount steps back and a positive one forward. The view stops by itself at either
    // end of the kept changes, so the amount needs no check here.
    case ReplayKey::kChanges: view_.step_changes(journal, amount); break;
    case ReplayKey::kCalls: view_.step_calls(journal, amount); break;
    case ReplayKey::kStart: view_.to_start(journal); break;
    case ReplayKey::kPresent: view_.to_end(journal); break;
    case ReplayKey::kPointerX:
    case ReplayKey::kPointerY: {
      const raster::Page& picture = view_.picture();
      // The first arrow key starts from the centre and still moves: on a 640 wide picture an
      // amount of 1 gives x = 321.
      if (pointer_x_ < 0) pointer_x_ = picture.width / 2, pointer_y_ = picture.height / 2;
      (key == ReplayKey::kPointerX ? pointer_x_ : pointer_y_) += amount;
      // Large amounts stop at the edge, which keeps the later pixel lookup inside the picture.
      pointer_x_ = std::clamp(pointer_x_, 0, picture.width - 1);
      pointer_y_ = std::clamp(pointer_y_, 0, picture.height - 1);
      break;
    }
    case ReplayKey::kMoveLines:
      // The cycle is bottom, top, hidden and bottom again.
      lines_place_ = lines_place_ == Lines::kBottom ? Lines::kTop
                     : lines_place_ == Lines::kTop  ? Lines::kHidden
                                                    : Lines::kBottom;
      break;
    case ReplayKey::kLeave: break;
  }
}

bool ReplayMode::point_at(int x, int y) {
  const raster::Page& picture = view_.picture();
  // A refused point leaves the earlier pointer as it was.
  if (!on_ || x < 0 || y < 0 || x >= picture.width || y >= picture.height) return false;
  pointer_x_ = x;
  pointer_y_ = y;
  return true;
}

std::string ReplayMode::status(const Journal& journal, bool over_text) const {
  if (!on_) return "";
  // Both numbers count from the oldest kept change and include changes of other pages, since
  // sequence numbers are shared by all pages. With first_kept 1000, next 5000 and the cursor at
  // 3000 this reads "change 2000 of 4000". One step can raise it by more than one where another
  // page's changes lie between.
  const std::uint64_t kept = journal.next() - journal.first_kept();
  const std::uint64_t shown = view_.cursor() - journal.first_kept();
  std::string status = std::string(over_text ? "replay of the graphics screen closed last," : "replay") + " page " +
                       std::to_string(view_.page()) + ": change " + std::to_string(shown) + " of " +
                       std::to_string(kept);
  // Searches back from the cursor for a change of this page, so the call named is the one whose
  // pixels were drawn last in the picture as shown.
  if (const auto latest = view_.latest_shown(journal)) {
    const JournalCall& call = journal.call_of(*latest);
    status += ", call " + std::to_string(call.number) + " " + journal.call_text(call) +
              (call.routine ? std::string(" in ") + call.routine : "") + ", " + std::to_string(call.count) +
              (call.count == 1 ? " pixel" : " pixels");
  } else {
    status += ", before the first call";
  }
  return status;
}

// Each line wrapped to the width of the screen (eight pixels a character).
std::vector<std::string> ReplayMode::lines(const Journal& journal, bool over_text) const {
  std::vector<std::string> lines{status(journal, over_text)};
  if (const auto latest = view_.latest_shown(journal); latest && !source_shown_) {
    const JournalCall& call = journal.call_of(*latest);
    if (!call_place(call).empty()) lines.push_back("call " + std::to_string(call.number) + " made" + at_place(call));
  }
  // Sequence numbers start at 0, so the number of the oldest kept change is also how many were
  // dropped.
  if (journal.first_kept() > 0) {
    lines.push_back("the oldest " + grouped(journal.first_kept()) + " pixel changes were dropped; journal: " +
                    journal_reach(journal));
  }
  if (pointer_x_ >= 0) {
    // The colour index is read from the replayed picture, so it is the value at the cursor, not at
    // the present.
    const int index = view_.picture().at(pointer_x_, pointer_y_);
    std::string line = "pixel (" + std::to_string(pointer_x_) + ", " + std::to_string(pointer_y_) + ") = " +
                       std::to_string(index) + ": ";
    // Looks only at changes before the cursor: stepping back past a write makes an earlier one the
    // answer.
    if (const auto write = view_.last_write(journal, pointer_x_, pointer_y_)) {
      const JournalCall& call = journal.call_of(*write);
      line += "written by call " + std::to_string(call.number) + " " + journal.call_text(call) +
              (call.routine ? std::string(" in ") + call.routine : "") + at_place(call);
    } else {
      line += "not written since the journal began";
    }
    lines.push_back(line);
  }
  lines.push_back("Left/Right pixel, Shift call, PgUp/PgDn 100 calls, Home/End, Ctrl+arrows or click: pixel, "
                  "Tab moves these lines, Ctrl+F3 source lines, Esc leaves");
  std::vector<std::string> wrapped;
  // A 640 pixel wide picture gives 80 columns, a 320 wide one 40. At least 1 is passed even for a
  // picture narrower than a character.
  const int columns = std::max(view_.picture().width / 8, 1);
  for (const std::string& line : lines) wrap_into(line, static_cast<std::size_t>(columns), kLeastColumns, wrapped);
  return wrapped;
}

SourcePanel ReplayMode::source_lines(const Journal& journal) const {
  if (!on_) return {};
  const auto latest = view_.latest_shown(journal);
  // In replay but before any change of this page, the panel is built without a call, unlike the
  // default panel returned when replay is off.
  if (!latest) return source_panel(nullptr, "", kSourceLinesAround);
  const JournalCall& call = journal.call_of(*latest);
  SourcePanel panel = source_panel(&call, journal.call_text(call), kSourceLinesAround);
  // The row belongs to the latest change, not to the call, so it can move with single steps while
  // the source lines stay the same.
  panel.clear_row = journal.change(*latest).y;
  return panel;
}

}  // namespace rasterlab::device
