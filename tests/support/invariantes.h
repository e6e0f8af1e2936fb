// What the program promises at every mouse reading, whatever the user did
// before it: the graph store is consistent (nnodos equals the node records and
// never exceeds 30; each stored colour is -1 or 1 to 4, all nodes coloured or
// none), a coloured graph is properly coloured (checked against adjacency
// worked out here, not by the engine), the pointer is visible, and the options
// panel is the main screen's but for at most one pressed button.
#pragma once

#include <string>

#include "platform/screen.h"

namespace invariantes {

// The options panel (rows 350 to 479) of a freshly drawn main screen.
struct PanelDeReferencia {
  platform::Framebuffer frame;
};

// Draws a main screen (through the harness) and keeps its panel.
PanelDeReferencia panel_de_referencia();

// Empty when every promise holds now, else the first one broken.
std::string comprueba(const PanelDeReferencia& referencia);

}  // namespace invariantes
