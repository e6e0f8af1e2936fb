// The Colorea command's work: build the clause matrix, solve it, and paint
// every node as a disc in its colour, storing the colour in the node record.
// Where no four-colouring exists nothing is painted: the nodes are redrawn
// uncoloured and a red "No se puede colorear con 4 colores" is shown.
#pragma once

void activa_DP();
// The red line of a refusal; the drawing colour is left black, the colour the
// Colorea command's own message takes.
void escribe_fracaso();
