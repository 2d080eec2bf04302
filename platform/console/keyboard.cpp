// Keys and the clock, forwarded to the device.
#include <rasterlab/console.h>

#include "../device/device.h"

int getch() { return rasterlab::device::Device::get().read_key(); }
int kbhit() { return rasterlab::device::Device::get().key_waiting() ? 1 : 0; }
void delay(unsigned milliseconds) { rasterlab::device::Device::get().sleep(milliseconds); }
