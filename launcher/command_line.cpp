// Options become the environment variables every program reads when it starts.
#include "command_line.h"

#include <algorithm>
#include <cstdint>

#include "argument_walk.h"
#include "device/run_settings.h"
#include "device/window_keys.h"
#include "programs.h"

namespace launcher {
namespace {

// The size test has to come first: the sizes are unsigned, so for a text shorter than the ending
// the subtraction would wrap to a huge position and compare would throw. For "a.gif" and ".gif"
// the comparison starts at position 1.
bool ends_with(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Whether the options so far set the variable to something.
bool has(const Environment& env, const std::string& name) {
  // An entry holding "" counts as not set, because apply_option stores "" to switch off the key
  // variable that is not in use. After "--keys a" the entry RASTERLAB_KEYS_FILE exists but is
  // empty, so a second --keys is still accepted.
  return std::any_of(env.begin(), env.end(),
                     [&](const auto& entry) { return entry.first == name && !entry.second.empty(); });
}

// Replaces an existing entry in place, so a name appears at most once and the last option wins:
// "--scale 2 --scale 3" leaves a single RASTERLAB_SCALE entry with "3".
void set(Environment& env, const std::string& name, const std::string& value) {
  for (auto& [key, old] : env) {
    if (key == name) {
      old = value;
      return;
    }
  }
  env.emplace_back(name, value);
}

// One option with its value (given as the next argument or after '='); false with a reason.
bool apply_option(const std::string& option, const std::string& value, Environment& env,
                  std::string& error) {
  using namespace rasterlab::device;
  if (option == "--keys" || option == "--keys-file") {
    const bool file = option == "--keys-file";
    // Looks up the variable of the other option, not its own. Giving --keys twice therefore just
    // replaces the script, while --keys together with --keys-file is refused in either order.
    if (has(env, file ? "RASTERLAB_KEYS" : "RASTERLAB_KEYS_FILE")) {
      error = "--keys and --keys-file both give a key script; use one of them";
      return false;
    }
    // Only the file name must not be empty; an empty script given to --keys is accepted and stored
    // as "".
    if (file && value.empty()) {
      error = "--keys-file needs the name of a file holding a key script";
      return false;
    }
    set(env, file ? "RASTERLAB_KEYS_FILE" : "RASTERLAB_KEYS", value);
    set(env, file ? "RASTERLAB_KEYS" : "RASTERLAB_KEYS_FILE", "");  // not the other, even if exported
    set(env, "RASTERLAB_DISPLAY", "headless");  // a window takes its keys from the keyboard
  } else if (option == "--snapshots") {
    set(env, "RASTERLAB_SNAPSHOTS", value);
  } else if (option == "--record") {
    // A value of four characters that passes the first test is ".gif" itself, an ending with no
    // name before it. The comparison is exact, so "run.GIF" is refused too.
    if (!ends_with(value, ".gif") || value.size() == 4) {
      error = "--record needs a file name ending in .gif, not '" + value + "'";
      return false;
    }
    set(env, "RASTERLAB_RECORD", value);
  } else if (option == "--replay-gif") {
    if (!ends_with(value, ".gif") || value.size() == 4) {
      error = "--replay-gif needs a file name ending in .gif, not '" + value + "'";
      return false;
    }
    set(env, "RASTERLAB_REPLAY_GIF", value);
  } else if (option == "--journal-csv") {
    // An empty value can come from "--journal-csv=" or from an empty next word; an option at the
    // very end of the line was already refused by walk_arguments.
    if (value.empty()) {
      error = "--journal-csv needs the name of the file to write every pixel change into";
      return false;
    }
    set(env, "RASTERLAB_JOURNAL_CSV", value);
  } else if (option == "--replay-every") {
    // The number is parsed only to check it and is then dropped: the variable gets the text as
    // typed. The empty test comes first, so an empty value is refused whatever the parser would
    // make of it.
    std::uint64_t every = 0;
    if (value.empty() || !parse_every(value, every, error)) {
      // Replaces anything the parser put into error with a message that names the option and
      // quotes the value.
      error = "--replay-every needs pixel changes per frame, a whole number from 1, not '" + value + "'";
      return false;
    }
    set(env, "RASTERLAB_REPLAY_EVERY", value);
  } else if (option == "--journal-bytes") {
    // As with --replay-every, the parsed count is only a check; a value such as "64M" is passed on
    // with its suffix.
    std::size_t bytes = 0;
    if (value.empty() || !parse_journal_bytes(value, bytes, error)) {
      error = "--journal-bytes needs the journal's memory, such as 64M (1M to 64G), not '" + value + "'";
      return false;
    }
    set(env, "RASTERLAB_JOURNAL_BYTES", value);
  } else if (option == "--scale") {
    int scale = 0;
    if (value.empty() || !parse_scale(value, scale, error)) {
      error = "--scale needs a whole number from 1 to 16, not '" + value + "'";
      return false;
    }
    set(env, "RASTERLAB_SCALE", value);
  } else if (option == "--slow") {
    std::uint32_t rate = 0;
    if (value.empty() || !parse_rate(value, rate, error)) {
      error = "--slow needs pixels per second, a whole number such as 2000, not '" + value + "'";
      return false;
    }
    set(env, "RASTERLAB_SLOW", value);
  } else if (option == "--captures") {
    if (value.empty()) {
      error = "--captures needs a folder for the window's screenshots and recordings";
      return false;
    }
    set(env, "RASTERLAB_CAPTURES", value);
  } else {
    error = "unknown option " + option + " (rasterlab --help lists them)";
    return false;
  }
  return true;
}

// Tells walk_arguments whether the next word belongs to the option, so the list must keep step
// with the names in apply_option. An option missing here would arrive with an empty value, and its
// real value would be read as the program. The plain switches are left out on purpose: in
// "--headless hello" the word hello has to stay the program.
bool takes_value(const std::string& option) {
  return option == "--keys" || option == "--keys-file" || option == "--snapshots" || option == "--record" ||
         option == "--scale" || option == "--slow" || option == "--replay-gif" || option == "--replay-every" ||
         option == "--captures" || option == "--journal-csv" || option == "--journal-bytes";
}

}  // namespace

// Tries the forms in a fixed order: no arguments, help or version, tour, compare, and otherwise a
// run. The words tour and compare count only in first place, so "--headless tour" is a run of a
// program called tour. When it returns false, invocation may be partly filled and only error is
// meaningful.
bool parse_command_line(const std::vector<std::string>& args, Invocation& invocation,
                        std::string& error) {
  // Clears what an earlier call may have left. The kind is then kList, which is already the whole
  // answer when there are no arguments.
  invocation = Invocation{};
  if (args.empty()) return true;
  // Runs before anything else is checked, so "--bogus --help" shows the help instead of an error,
  // and "compare --help" never reaches parse_compare. The first match decides: "--version --help"
  // gives the version.
  for (const std::string& arg : args) {
    if (arg == "--") break;  // what follows is not an option
    if (arg == "--help" || arg == "-h" || arg == "--version") {
      invocation.kind = arg == "--version" ? Invocation::kVersion : Invocation::kHelp;
      return true;
    }
  }
  if (args[0] == "tour") {
    // A word starting with '-' is refused here because it would otherwise be taken as the folder's
    // name, as in "tour --headless".
    if (args.size() > 2 || (args.size() == 2 && args[1].starts_with("-"))) {
      error = "the tour takes one folder at most: rasterlab tour [DIR]";
      return false;
    }
    invocation.kind = Invocation::kTour;
    invocation.tour_dir = args.size() == 2 ? args[1] : kDefaultTourDir;
    return true;
  }
  // The words after "compare" go to parse_compare, which has its own options and fills error
  // itself; the run's handlers below are not used for it.
  if (args[0] == "compare") {
    invocation.kind = Invocation::kCompare;
    return parse_compare(std::vector<std::string>(args.begin() + 1, args.end()), invocation.compare, error);
  }
  invocation.kind = Invocation::kRun;
  // The handlers fill invocation and error by reference while the walk goes on, so options may
  // stand on either side of the program. In "--scale 2 hello --headless", 2 goes to --scale, hello
  // becomes the program, and --headless then sets the display.
  const ArgumentWalk walk{
      .takes_value = takes_value,
      .word =
          [&](const std::string& arg) {
            if (!invocation.program.empty()) {
              error = "one program at a time: '" + invocation.program + "' and '" + arg + "'";
              return false;
            }
            invocation.program = arg;
            return names_a_program(arg, error);
          },
      .option =
          [&](const std::string& option, const std::string& value) {
            // Switches are accepted only with an empty value. "--headless=yes" falls through to
            // apply_option, which does not know the name and reports an unknown option.
            if (option == "--headless" && value.empty()) {
              set(invocation.env, "RASTERLAB_DISPLAY", "headless");
              return true;
            }
            if ((option == "--fullscreen" || option == "--aspect") && value.empty()) {
              set(invocation.env, option == "--aspect" ? "RASTERLAB_ASPECT" : "RASTERLAB_FULLSCREEN", "1");
              return true;
            }
            return apply_option(option, value, invocation.env, error);
          },
  };
  if (!walk_arguments(args, walk, error)) return false;
  // A line of options alone, such as "--scale 2", passes the walk without a fault, so the missing
  // program shows only after it.
  if (invocation.program.empty()) {
    error = "which program? (rasterlab alone lists them)";
    return false;
  }
  return true;
}

// A path is accepted for its '/' alone, without a look at the disk, so true does not mean that the
// file exists.
bool names_a_program(const std::string& arg, std::string& error) {
  if (find_program(arg) || names_a_file(arg)) return true;
  error = "there is no program '" + arg + "'";
  const std::vector<std::string> closest = closest_programs(arg);
  // The first name is tested for before the last, so a single suggestion gets the opening words
  // and not " or ". Three names a, b and c read "; did you mean a, b or c", and two read "a or b".
  for (std::size_t k = 0; k < closest.size(); ++k) {
    error += (k == 0 ? "; did you mean " : k + 1 == closest.size() ? " or " : ", ") + closest[k];
  }
  // The question mark belongs to the suggestions, so it is added only when there were some.
  error += closest.empty() ? " (rasterlab alone lists them)" : "? (rasterlab alone lists them)";
  return false;
}

// A program in the current folder has to be given as "./prog"; a bare "prog" is looked up only in
// the list.
bool names_a_file(const std::string& program) { return program.find('/') != std::string::npos; }

std::string version_text() { return std::string("rasterlab ") + RASTERLAB_VERSION + "\n"; }

// The raw strings are shown exactly as laid out here, spaces and line breaks included. The window
// keys are spliced in from window_key_usage(), but the option names, ranges and defaults are
// written by hand: a change in apply_option or in a limit it checks needs the same change in this
// text.
std::string help_text() {
  return R"(Usage:
  rasterlab                      list the programs
  rasterlab NAME [options]       run one program
  rasterlab [options] ./PROGRAM  run your own program (a path, with a '/'), linked with the
                                 graphics library: every option and window key works for it
  rasterlab [options] -- NAME    '--' ends the options: what follows is the program
  rasterlab tour [DIR]           run every program headless and write its pictures
                                 (PNG screens and a GIF of its action) into DIR (default: tour)
  rasterlab compare NAME --keys A --keys B [--snap NAME] [--out FILE.png] [--ink INDEX]
                     [--area L,T,R,B] [--scale N]
                                 run NAME headless twice and picture where the two runs'
                                 snapshots differ (below)
  rasterlab --help               this text
  rasterlab --version            the version

Options (each is passed to the program through the environment variable named):
  --headless          no window: keys from --keys, pictures from --snapshots
                      (RASTERLAB_DISPLAY=headless)
  --keys SCRIPT       type this key script, e.g. '12{Enter}{wait 500}{snap a}{Esc}';
                      implies --headless (RASTERLAB_KEYS)
  --keys-file FILE    the key script from a file, for scripts longer than the 128 KiB one
                      environment string holds (1 MiB at most); its line ends type nothing;
                      implies --headless (RASTERLAB_KEYS_FILE)
  --snapshots DIR     write the script's {snap NAME} pictures and 'final' into DIR
                      (RASTERLAB_SNAPSHOTS)
  --record FILE.gif   record everything shown, with its real timing (RASTERLAB_RECORD); a
                      file holds one screen size, so another size goes on in FILE-2.gif, ...
                      (a text menu in FILE.gif, the graphics plots in FILE-2.gif)
  --replay-gif FILE.gif
                      the drawing replayed from the journal: a frame after every N pixel
                      changes, so a fill's visiting order can be watched (RASTERLAB_REPLAY_GIF)
  --replay-every N    pixel changes per frame of --replay-gif, default 100
                      (RASTERLAB_REPLAY_EVERY)
  --journal-csv FILE  every pixel change of the run as a line of FILE: step, call, call
                      text, routine, source line, page, x, y, old and new index
                      (RASTERLAB_JOURNAL_CSV)
  --journal-bytes N   the most memory the journal of drawing keeps (for replay, the lens,
                      the GIF and the table), e.g. 64M; 1M to 64G, default 128M; past it the
                      oldest changes go (RASTERLAB_JOURNAL_BYTES)
  --scale N           every screen at N times its size, 1-16 (RASTERLAB_SCALE)
  --fullscreen        start in fullscreen (RASTERLAB_FULLSCREEN=1)
  --aspect            show every screen at 4:3, so 640 x 350 has its real proportions
                      (RASTERLAB_ASPECT=1)
  --slow RATE         slow motion: draw RATE pixels per second, e.g. 2000; the program's own
                      delays keep their length (RASTERLAB_SLOW)
  --captures DIR      the window's screenshots and recordings go into DIR instead of
                      captures/ in the current folder (RASTERLAB_CAPTURES)

Key scripts: a character types itself, {{ types {; {Enter}, {Esc}, {Space}, {Tab},
{Backspace}, {Up}, {Down}, {Left}, {Right}, {Home}, {End}, {PgUp}, {PgDn}, {Ins}, {Del},
{F1}-{F10} name keys; {wait MS} waits MS ms of the program's clock (a day at most);
{snap NAME} writes a snapshot (letters, digits, - and _, 251 bytes at most); {burst}...{end}
types ahead. A script is typed headless only: with RASTERLAB_DISPLAY=window it is refused.
When the program looks for a key and the script has none left, the run ends with status 3 and
says so on standard error. Without a display a program runs headless and says so there.

Comparing two runs (rasterlab compare):
  --keys A --keys B   the two runs' key scripts, in this order (--keys-file FILE for either)
  --snap NAME         the snapshot compared, by its {snap NAME}; default: final, written as a
                      run ends
  --out FILE.png      the picture; default: NAME-compare.png in the current folder
  --ink INDEX         a pixel is in a run when its palette index in the run's snapshot is
                      INDEX (0-15); without --ink, when it is not 0, the background's index
  --area L,T,R,B      the picture shows only the pixels from (L, T) to (R, B), corners
                      included; the counts stay those of the whole snapshot
  --scale N           each pixel of the picture as a square of N x N, 1-16 (default 1)
  The counts of pixels only in the first run, only in the second and in both go to standard
  output; the picture shows them in red, sky blue and white over the first run's picture
  dimmed to a quarter. Exit status: 0 when no pixel is in one run only, 1 when some are, 2 when
  the runs cannot be compared (a bad option; a run that failed, with its status and message;
  runs that ended with different statuses, with what each said; a missing snapshot; snapshots
  of different sizes; an area past them), 5 when the picture cannot be written. A run fails
  when it ends with 2, 4, 5, 86, 127 or by a signal.

Window keys (they never reach the program):
)" + rasterlab::device::window_key_usage() + R"(
Exit status: the program's own; 3 when a key script ran out (or, with no display, when the
program wanted a key); 130 when the window was closed; 2 for a bad option or setting, such as
a malformed key script or a key script file that cannot be read; 4 when the display went away;
5 when a file could not be written; 128 + N when signal N stopped the run.
)";
}

}  // namespace launcher
