#include "job/device_functions.h"
#include "job/job_release.h"

// Playing or dumping the list comes before the release once the player
// and the dump writers exist; for now a job ends with the release steps.
void plot::Close(PlotDevice* device) { ReleasePlotJob(device); }
