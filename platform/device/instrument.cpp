// Program-fed counters and routine names, kept by the device for its overlay and its journal.
#include <rasterlab/instrument.h>

#include "device.h"

void rasterlab::note_nesting_depth(std::size_t depth) { device::Device::get().note_fill_depth(depth); }

rasterlab::Routine::Routine(const char* name) { device::Device::get().enter_routine(name); }

rasterlab::Routine::~Routine() { device::Device::get().leave_routine(); }
