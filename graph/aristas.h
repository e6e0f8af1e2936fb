// Edge mode: an anchor, a rubber band to the pointer, a second point that
// completes and stores the edge, then the Arista button is raised. A press on
// the Arista button, once the pointer has left it, ends the mode with no edge.
// Backspace or Ctrl+Z drops the anchor when there is one (the area is redrawn,
// the band gone), else takes back the newest change; Ctrl+Y does it again;
// the mode goes on.
#pragma once

#include <cstdint>

std::int16_t pon_aristas();
