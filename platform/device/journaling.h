// The journal as the device keeps it: on or off, the entry of each public drawing call, drawing
// done outside a journaled call swept into entries of its own at the next wait, the program's
// named routines, and the replay GIF and the table (CSV) that follow the journal.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "journal.h"
#include "journal_csv.h"
#include "replay_gif.h"
#include "screen.h"

namespace rasterlab::device {

// The name of the entries drawing outside a journaled call becomes.
inline constexpr const char* kUnjournaled = "unjournaled drawing";

class Journaling {
 public:
  explicit Journaling(Screen& screen) : screen_(screen) {}

  bool on() const { return on_; }
  const Journal* journal() const { return journal_.get(); }
  // On, with pages it can follow: there is something to replay.
  bool ready() const { return on_ && journal_->ready(); }
  // The most memory the journal's changes, calls and texts take (RASTERLAB_JOURNAL_BYTES), for
  // the journal made by the next start.
  void set_byte_budget(std::size_t bytes) { byte_budget_ = bytes; }
  // A fresh journal from now on, whatever the settings say; stop() leaves it as it is.
  void start();
  void stop() { on_ = false; }
  // A graphics mode was opened: the journal follows its pages from here.
  void follow_mode();

  // The drawing as a GIF of one frame every `every` changes; false with a reason.
  bool open_replay_gif(const std::string& path, std::uint64_t every, std::string& error);
  bool has_replay_gif() const { return replay_gif_ != nullptr; }
  // Finishes it, if there is one; false with a reason when it could not be written.
  bool close_replay_gif(std::string& error);

  // Every change as a line of a table, written as the journal records it; false with a reason.
  bool open_csv(const std::string& path, std::string& error);
  bool has_csv() const { return csv_ != nullptr; }
  // Finishes it, if there is one; false with a reason when it could not be written. `note` names
  // the file and what it lacks of the run (it is bounded like the journal), empty when nothing.
  bool close_csv(std::string& error, std::string& note);
  // Told of a write that failed while drawing went on (what, why): the run's status must say so.
  void on_write_failed(std::function<void(const std::string&, const std::string&)> report) {
    write_failed_ = std::move(report);
  }

  // A public drawing call's entry (journaling only): opened on the active page, then the regions
  // it may have touched (absolute page coordinates), then closed.
  Journal& begin(const char* name, std::initializer_list<int> args, const char* text = nullptr) {
    journal_->begin(name, args, screen_.active_index(), screen_.active_page(), routine(), text);
    return *journal_;
  }
  void end();
  // Before a call whose changes the journal takes with old indices read from the page: anything
  // drawn outside a journaled call is swept into an entry of its own first.
  Journal& ahead() {
    if (dirty_) sync(kUnjournaled);
    return *journal_;
  }
  // A log for the primitives of the call about to be journaled to fill.
  raster::WriteLog& log() { return ahead().empty_log(); }
  // Anything drawn outside a journaled call (console text in graphics mode) becomes an entry of
  // its own under this name.
  void sync(const char* name);
  // The same whether or not anything was seen drawn since the last sync.
  void sync_all(const char* name) {
    dirty_ = true;
    sync(name);
  }
  // The device was told of drawing: unless it was a journaled call, the pages are to be
  // compared with the journal's copies at the next sync.
  void note_drawn() {
    dirty_ = dirty_ || !recorded_;
    recorded_ = false;
  }

  // The program routine that drawing calls belong to: innermost first.
  void enter_routine(const char* name) { routines_.push_back(name); }
  void leave_routine() {
    if (!routines_.empty()) routines_.pop_back();
  }
  const char* routine() const { return routines_.empty() ? nullptr : routines_.back(); }

 private:
  Screen& screen_;
  bool on_ = false;
  std::size_t byte_budget_ = Journal::kDefaultBytes;
  bool dirty_ = false;     // drawn since the last sync
  bool recorded_ = false;  // the drawing just reported was a journaled call
  std::unique_ptr<Journal> journal_;
  std::unique_ptr<ReplayGif> replay_gif_;
  std::unique_ptr<JournalCsv> csv_;
  std::function<void(const std::string&, const std::string&)> write_failed_;
  std::vector<const char*> routines_;

  // The journal's new changes to those that follow it.
  void followed() {
    if (replay_gif_) replay_gif_->follow(*journal_, screen_.colours());
    if (csv_) follow_csv();
  }
  void follow_csv();
};

}  // namespace rasterlab::device
