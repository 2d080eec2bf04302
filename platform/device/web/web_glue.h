// The JavaScript functions of web_glue.js, which talk to the page's session object.
#pragma once

#include <string>

extern "C" {

// 1 when the page handed over a session with a canvas.
int rasterlab_web_open();
// Shows width x height RGBA pixels, stretched to shown_height rows.
void rasterlab_web_present(const void* rgba, int width, int height, int shown_height);
// Takes the page's oldest event: -1 when there is none; for a key press its `key` goes into
// buffer and the result holds the kEvent* modifier bits; a command from the page's buttons puts
// its name into buffer and returns kEventCommand; a click or tap on the picture puts the pixel
// "X Y" of the frame shown into buffer and returns kEventPoint; the page's stop returns
// kEventQuit.
int rasterlab_web_next_event(char* buffer, int size);
// Gives the browser its turn for up to ms milliseconds; returns early when an event arrives.
void rasterlab_web_wait(int ms);
// The program looks at the keyboard and its key queue is empty (a poll, a wait, a line read):
// the moment a key script hands over its next key, as the headless device does.
void rasterlab_web_looking();
// For the page, defined in web_glue.cpp: the text screen's 25 rows as UTF-8, one line each with
// trailing blanks removed, or "" while graphics mode is open, as of the program's latest wait for
// a key (page_text_rows()).
const char* rasterlab_web_text_rows();
// The latest place of the page's pointer over the canvas (in the canvas's pixels) since the last
// call: 1 with it in xy[0], xy[1], 0 when it has not moved.
int rasterlab_web_pointer(int* xy);
// For the page, defined in web_glue.cpp: the lens's lines on the pixel under the pointer, one
// line each, or "" while the lens is off, as of the latest picture (page_lens_lines()).
const char* rasterlab_web_lens_lines();
// The program is (1) or is no longer (0) waiting for a key with none queued.
void rasterlab_web_set_waiting(int waiting);
// The program is held by the pause after a drawing operation (once per hold).
void rasterlab_web_held();
// The picture shown now comes from another page buffer than the one before.
void rasterlab_web_page_turned();
// Replay mode began (1) or ended (0): keys then go to the replay, not to the program.
void rasterlab_web_replaying(int replaying);
// For the page, defined in web_glue.cpp: the lines replay shows over the picture, one a line,
// or "" outside replay, as of the latest picture (page_replay_lines()).
const char* rasterlab_web_replay_lines();
// A file was written and has its final name (a screenshot, a recording): the page offers it.
void rasterlab_web_file_written(const char* path);
void rasterlab_web_status(const char* text);
void rasterlab_web_close();
}

namespace rasterlab::device {

// The rows rasterlab_web_text_rows gives the page: the backend sets them when the program begins
// to wait.
std::string& page_text_rows();
// The lines rasterlab_web_replay_lines gives the page: the backend sets them with each picture.
std::string& page_replay_lines();
// The words rasterlab_web_lens_lines gives the page: the backend sets them with each picture.
std::string& page_lens_lines();

inline constexpr int kEventCtrl = 1, kEventAlt = 2, kEventShift = 4, kEventAltGraph = 8,
                     kEventCommand = 16, kEventQuit = 32, kEventPoint = 64;

}  // namespace rasterlab::device
