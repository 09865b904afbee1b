#pragma once

namespace zv::bench {

// The highest resident size of this process since the last reset (or its start), in MB; 0 when unknown.
double PeakMb();
// Starts the peak afresh, so that what a bench prepares does not count.
void ResetPeak();

}  // namespace zv::bench
