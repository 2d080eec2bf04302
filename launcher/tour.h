// The tour: every program run headless with its built-in key script, its main pictures kept as
// PNG files and its action recorded as a GIF, all in one folder.
#pragma once

#include <string>

namespace launcher {

// Runs the tour into dir (made if missing); reports each program on standard output. Returns the
// launcher's exit status: 0 when every program ran and wrote its pictures, the write-failure
// status when a program could not write a file, 128 + N when signal N stopped the tour, else 1.
int run_tour(const std::string& dir);

}  // namespace launcher
