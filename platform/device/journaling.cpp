// Starting the journal with a graphics mode, closing entries and sweeping what was drawn outside
// them, with the replay GIF and the table following each.
#include "journaling.h"

namespace rasterlab::device {

void Journaling::start() {
  if (!journal_ || journal_->byte_budget() != byte_budget_) {
    journal_ = std::make_unique<Journal>(Journal::kDefaultChanges, Journal::kDefaultCalls, Journal::kDefaultRuns,
                                         byte_budget_);
  }
  on_ = true;
  follow_mode();
}

void Journaling::follow_mode() {
  if (!journal_ || !screen_.graphics_open()) return;
  // The table takes the old journal's last changes first: sequence numbers start again below.
  if (csv_) {
    follow_csv();
    if (csv_) csv_->restart();
  }
  // Whatever the pages hold already (the journal started late) is its starting point.
  if (!journal_->reset(screen_.width(), screen_.height(), screen_.page_count())) return;
  journal_->start_from(screen_.pages());
  if (replay_gif_) replay_gif_->reset(screen_.width(), screen_.height(), screen_.page_count(), screen_.colours());
  dirty_ = false;
}

bool Journaling::open_replay_gif(const std::string& path, std::uint64_t every, std::string& error) {
  replay_gif_ = std::make_unique<ReplayGif>();
  return replay_gif_->open(path, every, error);
}

bool Journaling::close_replay_gif(std::string& error) {
  if (!replay_gif_) return true;
  const bool closed = replay_gif_->close(error);
  replay_gif_.reset();
  return closed;
}

bool Journaling::open_csv(const std::string& path, std::string& error) {
  auto csv = std::make_unique<JournalCsv>();
  if (!csv->open(path, JournalCsv::kMostLines, error)) return false;
  csv_ = std::move(csv);
  return true;
}

// Said when it happens; the partial file goes, the program goes on, its status will tell.
void Journaling::follow_csv() {
  if (!journal_) return;
  csv_->follow(*journal_);
  if (!csv_->failed()) return;
  if (write_failed_) write_failed_("journal CSV", csv_->failure());
  csv_->abandon();
  csv_.reset();
}

bool Journaling::close_csv(std::string& error, std::string& note) {
  if (!csv_) return true;
  follow_csv();
  if (!csv_) return true;  // its failure was reported as it happened
  if (const std::string lacks = csv_->shortfall(); !lacks.empty()) note = csv_->path() + " " + lacks;
  const bool committed = csv_->commit(error);
  csv_.reset();
  return committed;
}

void Journaling::end() {
  journal_->end();
  recorded_ = true;
  followed();
}

void Journaling::sync(const char* name) {
  if (!on_ || !screen_.graphics_open() || !dirty_) return;
  dirty_ = false;
  journal_->sweep(screen_.pages(), name, routine());
  followed();
}

}  // namespace rasterlab::device
