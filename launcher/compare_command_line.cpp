// The command line of rasterlab compare: the program, its two runs' key scripts, the snapshot,
// the picture, its part and size, and the ink.
#include <charconv>

#include "argument_walk.h"
#include "command_line.h"
#include "compare.h"
#include "device/headless/key_script.h"
#include "device/run_settings.h"

namespace launcher {
namespace {

// Turns the arguments after "compare" into a CompareRequest. parse_compare gives walk_arguments
// three callbacks: one tells which options take a value, one takes the program's name, and one
// passes an option to apply, which checks the value and stores it. The callbacks work on the same
// request and error by reference, and a false from one carries its reason in error. Checks that
// need the whole command line, such as the number of runs and the picture's default name, wait
// until the walk is over.
bool takes_value(const std::string& option) {
  return option == "--keys" || option == "--keys-file" || option == "--snap" || option == "--out" ||
         option == "--ink" || option == "--area" || option == "--scale";
}

// LEFT,TOP,RIGHT,BOTTOM: four pixel coordinates, none negative, the corners in that order.
bool parse_area(const std::string& text, PictureArea& area) {
  int* const corners[4] = {&area.left, &area.top, &area.right, &area.bottom};
  const char* at = text.data();
  const char* const end = text.data() + text.size();
  for (int i = 0; i < 4; ++i) {
    if (i > 0) {
      if (at == end || *at != ',') return false;
      ++at;
    }
    // from_chars accepts a minus sign, so "-1" parses and is then refused by the test for negative
    // corners. A number too large for an int comes back as an error code.
    const auto [next, code] = std::from_chars(at, end, *corners[i]);
    if (code != std::errc() || next == at || *corners[i] < 0) return false;
    at = next;
  }
  // Text left after the fourth number, as in "0,0,9,9,5", is refused here. Equal corners pass,
  // since they are included: "3,3,3,3" is one pixel.
  return at == end && area.left <= area.right && area.top <= area.bottom;
}

// A name a key script's {snap NAME} can give, by the script's own rules.
bool snapshot_name(const std::string& name) {
  std::vector<rasterlab::device::ScriptItem> items;
  std::string ignored;
  // Asking the script parser keeps one set of rules for names. Exactly one item with the same name
  // must come back, so text that closes the brace early and adds more items is refused.
  return !name.empty() &&
         rasterlab::device::parse_key_script("{snap " + name + "}", items, ignored) && items.size() == 1 &&
         items[0].kind == rasterlab::device::ScriptItem::kSnap && items[0].name == name;
}

bool apply(const std::string& option, const std::string& value, CompareRequest& request, std::string& error) {
  if (option == "--keys" || option == "--keys-file") {
    const bool file = option == "--keys-file";
    // Only an empty file name is refused; an empty --keys is a run with an empty script.
    if (file && value.empty()) {
      error = "--keys-file needs the name of a file holding a key script";
      return false;
    }
    // Checked before the push, so runs never holds more than two and parse_compare has only too
    // few left to catch.
    if (request.runs.size() == 2) {
      error = "compare compares two runs: --keys (or --keys-file) twice, not three times";
      return false;
    }
    request.runs.push_back({file, value});
  } else if (option == "--snap") {
    if (!snapshot_name(value)) {
      error = "--snap needs a snapshot's name (letters, digits, - and _, 251 bytes at most), not '" + value + "'";
      return false;
    }
    request.snapshot = value;
  } else if (option == "--out") {
    // Four characters would be ".png" alone, with no name in front.
    if (!value.ends_with(".png") || value.size() == 4) {
      error = "--out needs a file name ending in .png, not '" + value + "'";
      return false;
    }
    request.out = value;
  } else if (option == "--ink") {
    int ink = -1;
    const auto [end, code] = std::from_chars(value.data(), value.data() + value.size(), ink);
    // The end test refuses trailing text such as "7x". The local ink keeps the request unchanged
    // until the value has passed.
    if (value.empty() || code != std::errc() || end != value.data() + value.size() || ink < 0 || ink > 15) {
      error = "--ink needs a palette index from 0 to 15, not '" + value + "'";
      return false;
    }
    request.ink = ink;
  } else if (option == "--area") {
    if (!parse_area(value, request.area)) {
      error = "--area needs LEFT,TOP,RIGHT,BOTTOM, pixels with LEFT <= RIGHT and TOP <= BOTTOM, not '" + value + "'";
      return false;
    }
  } else if (option == "--scale") {
    std::string ignored;
    if (value.empty() || !rasterlab::device::parse_scale(value, request.scale, ignored)) {
      error = "--scale needs a whole number from 1 to 16, not '" + value + "'";
      return false;
    }
  } else {
    error = "compare takes --keys, --keys-file, --snap, --out, --ink, --area and --scale, not " + option +
            " (rasterlab --help explains them)";
    return false;
  }
  return true;
}

}  // namespace

std::string default_compare_picture(const std::string& program) {
  // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole name is kept:
  // "fplot" and "bin/fplot" both give fplot-compare.png.
  return program.substr(program.find_last_of('/') + 1) + "-compare.png";
}

bool parse_compare(const std::vector<std::string>& args, CompareRequest& request, std::string& error) {
  request = CompareRequest{};
  const ArgumentWalk walk{
      .takes_value = takes_value,
      .word =
          [&](const std::string& arg) {
            if (!request.program.empty()) {
              error = "compare runs one program: '" + request.program + "' and '" + arg + "'";
              return false;
            }
            request.program = arg;
            return names_a_program(arg, error);
          },
      .option = [&](const std::string& option, const std::string& value) { return apply(option, value, request, error); },
  };
  if (!walk_arguments(args, walk, error)) return false;
  if (request.program.empty()) {
    error = "which program? rasterlab compare NAME --keys A --keys B";
    return false;
  }
  if (request.runs.size() != 2) {
    error = "compare needs two runs: --keys A --keys B (or --keys-file FILE for either)";
    return false;
  }
  // The program's name may follow the options, so the default can only be made after the walk.
  if (request.out.empty()) request.out = default_compare_picture(request.program);
  return true;
}

}  // namespace launcher
