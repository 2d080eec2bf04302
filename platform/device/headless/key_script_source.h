// Where a run's key script comes from (RASTERLAB_KEYS, or the file RASTERLAB_KEYS_FILE names), the
// display it implies, and what is said when it has run out.
#pragma once

#include <cstddef>
#include <string>

namespace rasterlab::device {

struct KeyScriptSource {
  std::string text;
  bool from_file = false;  // its line ends are not keys
  bool given = false;      // a script was named: an empty RASTERLAB_KEYS names none
};

// One environment string holds 128 KiB at most; a file may hold this much.
inline constexpr std::size_t kLargestKeyScriptFile = 1 << 20;

// Reads a script file whole; false with the reason when it is missing, unreadable or too large.
bool read_key_script_file(const std::string& path, std::string& text, std::string& error);

// The script the environment gives; false with the reason for a file that cannot be read, or
// for a script given both ways.
bool read_key_script_source(KeyScriptSource& source, std::string& error);

// The display to use: RASTERLAB_DISPLAY when set (`asked`, or nullptr), otherwise headless when
// there is a key script or no display, else a window. A key script is typed only headless: with
// an explicit window it is refused, false with the reason.
bool choose_display(const char* asked, bool has_display, const KeyScriptSource& keys, std::string& display,
                    std::string& error);

// The line standard error gets when a headless run ends because the program looks at the
// keyboard and the script has nothing left. no_display: headless was chosen only because there
// is no display.
std::string script_ran_out_message(const std::string& program, const KeyScriptSource& keys, bool no_display,
                                   bool waiting);

}  // namespace rasterlab::device
