// Routine names fed by the program, kept by the device for its journal.
#include <rasterlab/instrument.h>

#include "../device/device.h"

rasterlab::Routine::Routine(const char* name) { device::Device::get().journaling().enter_routine(name); }

rasterlab::Routine::~Routine() { device::Device::get().journaling().leave_routine(); }
