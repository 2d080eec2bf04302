// The line editor: echoed characters at the cursor, Backspace to correct, Enter to finish.
// Extended keys and other control keys are ignored.
#include "line_input.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "../device/device.h"
#include "console_output.h"

namespace rasterlab::console {
namespace {

constexpr std::size_t kMaxLine = 127;

// pending stays true after pos reaches the end of line, because the line end itself is still to be
// taken.
struct Input {
  std::string line;  // code page 866
  std::size_t pos = 0;
  bool pending = false;
};

Input& input() {
  static Input in;
  return in;
}

void edit_line() {
  device::Device& d = device::Device::get();
  std::string line;
  for (;;) {
    const int key = d.read_key();
    if (key == 0) {
      // Without this second read the scan code would be handled as a typed key.
      d.read_key();  // the scan code of an extended key
      continue;
    }
    if (key == 13) break;
    if (key == 8) {
      if (!line.empty()) {
        line.pop_back();
        // Code 8 only moves the cursor, so a blank wipes the character and a second step returns
        // to its place.
        write_cp866("\b \b");
      }
      continue;
    }
    // A full line ignores further characters without echoing them, but Backspace and Enter still
    // work.
    if (key < 32 || line.size() >= kMaxLine) continue;
    line += static_cast<char>(key);
    write_cp866(std::string(1, static_cast<char>(key)));
  }
  write_cp866("\n");
  input() = Input{line, 0, true};
}

}  // namespace

int peek_input() {
  Input& in = input();
  if (!in.pending) edit_line();
  // The unsigned cast keeps codes from 128 up positive: 0xE0 is returned as 224, not -32.
  return in.pos < in.line.size() ? static_cast<unsigned char>(in.line[in.pos]) : '\n';
}

void take_input() {
  Input& in = input();
  if (!in.pending) return;
  // For the line "7", the first call moves pos to 1, peek_input() then shows '\n', and the second
  // call clears pending.
  if (in.pos < in.line.size()) {
    ++in.pos;
  } else {
    in.pending = false;
  }
}

void drop_line() { input().pending = false; }

bool line_pending() { return input().pending; }

std::string_view rest_of_line() {
  const Input& in = input();
  // The view points into the stored line, so it must not be used after another line has been
  // edited.
  return in.pending ? std::string_view(in.line).substr(in.pos) : std::string_view();
}

void take_chars(std::size_t n) {
  Input& in = input();
  // Stops at the end of the text, leaving the line end to be taken separately.
  in.pos = std::min(in.line.size(), in.pos + n);
}

namespace {
void (*leave_on_invalid_number)() = nullptr;
}  // namespace

void on_invalid_number(void (*leave)()) { leave_on_invalid_number = leave; }

void invalid_number() {
  constexpr const char* kReport = "Run-time error 106: invalid numeric format";
  write_cp866(std::string(kReport) + "\n");
  if (leave_on_invalid_number) leave_on_invalid_number();
  std::fprintf(stderr, "%s\n", kReport);
  std::exit(106);
}

}  // namespace rasterlab::console
