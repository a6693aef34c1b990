#pragma once
// One press of the dig button: count, sound, the stage's pictures drawn in the
// current mode, and the milestones (game clock, stage sounds, the clear).
#include "form_port.h"

// Runs the whole dig before returning. A picture that cannot be loaded ends
// the dig at that point with the load's error; the count and the dig sound
// already given stay.
void mogu_bClick(FormPort& port);
