// rasterlab compare: one program run headless twice, the same snapshot of each run compared
// pixel by pixel, a picture of where they differ written and the counts printed.
#pragma once

#include <string>
#include <vector>

namespace launcher {

struct CompareRun {
  bool from_file = false;  // --keys-file FILE rather than --keys SCRIPT
  std::string keys;        // the script, or the file's name
  bool operator==(const CompareRun&) const = default;
};

// A part of the screen in the snapshot's pixels, corners included.
struct PictureArea {
  int left = 0, top = 0, right = -1, bottom = -1;  // right < left: the whole snapshot
  bool whole() const { return right < left; }
  bool operator==(const PictureArea&) const = default;
};

struct CompareRequest {
  std::string program;            // a name from the list, or a path
  std::vector<CompareRun> runs;   // two, in the command line's order
  std::string snapshot = "final";  // the one a run writes when it ends
  std::string out;                // the picture; default PROGRAM-compare.png
  int ink = -1;                   // 0-15: a pixel is in a run when it has this index; -1: not 0
  PictureArea area;               // what the picture shows; the counts are of the whole snapshot
  int scale = 1;                  // each pixel of the picture as a square of scale x scale
};

// The exit statuses of a comparison besides the write-failure status and a stop signal's.
inline constexpr int kRunsAgree = 0;       // no pixel is in one run only
inline constexpr int kRunsDiffer = 1;      // some pixel is in one run only
inline constexpr int kCannotCompare = 2;   // a bad option, a run that failed, a missing snapshot,
                                           // snapshots of different sizes

// Reads the arguments after "compare"; false with a reason for a bad one.
bool parse_compare(const std::vector<std::string>& args, CompareRequest& request, std::string& error);

// The default picture's name for a program: its name (a path's last part) and -compare.png.
std::string default_compare_picture(const std::string& program);

// Runs the comparison, reporting on standard output (the counts) and standard error (what went
// wrong); returns the exit status.
int run_compare(const CompareRequest& request);

}  // namespace launcher
