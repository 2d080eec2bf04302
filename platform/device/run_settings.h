// The settings a program reads from its environment besides the display, the key script and the
// snapshot folder: window scale, fullscreen, 4:3 aspect, slow motion, a GIF recording, the journal's table and where
// the window's screenshots and recordings go.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "backend.h"

namespace rasterlab::device {

struct RunSettings {
  WindowOptions window;
  bool aspect = false;        // RASTERLAB_ASPECT=1: every screen shown at 4:3
  std::uint32_t slow = 0;     // RASTERLAB_SLOW: pixels per second, 0 full speed
  std::string record;         // RASTERLAB_RECORD: a GIF file recorded from start to end
  int journal = -1;           // RASTERLAB_JOURNAL: 1 on, 0 off, -1 unset (on in a window)
  std::string replay_gif;     // RASTERLAB_REPLAY_GIF: the drawing as a GIF, N changes a frame
  std::uint64_t replay_every = 100;  // RASTERLAB_REPLAY_EVERY: that N
  std::string journal_csv;    // RASTERLAB_JOURNAL_CSV: every pixel change as a line of a table
  std::size_t journal_bytes = 0;  // RASTERLAB_JOURNAL_BYTES: the journal's budget, 0 the default
  std::string captures = "captures";  // RASTERLAB_CAPTURES: the folder of the window's captures
};

// Reads one setting from its text; false with the reason for a value that is not allowed.
// Empty values mean the default.
bool parse_scale(const std::string& text, int& scale, std::string& error);
bool parse_switch(const char* name, const std::string& text, bool& on, std::string& error);
bool parse_rate(const std::string& text, std::uint32_t& rate, std::string& error);
bool parse_every(const std::string& text, std::uint64_t& every, std::string& error);
// Bytes, or with K, M or G after the number KiB, MiB or GiB, from 1M to 64G; empty: 0.
bool parse_journal_bytes(const std::string& text, std::size_t& bytes, std::string& error);

// All of them from the environment; false with the first reason.
bool read_run_settings(RunSettings& settings, std::string& error);

}  // namespace rasterlab::device
