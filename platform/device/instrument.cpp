// Program-fed counters, kept by the device for its overlay.
#include <rasterlab/instrument.h>

#include "device.h"

void rasterlab::note_nesting_depth(std::size_t depth) { device::Device::get().note_fill_depth(depth); }
