// The Colorea command's work: build the clause matrix, solve it, and paint
// every node as a disc in its colour, storing the colour in the node record.
// Where no four-colouring exists nothing is painted: the nodes are redrawn
// uncoloured, the edges of the part to blame in red (critico.h), and a red
// "No se puede colorear con 4 colores" is shown.
#pragma once

void activa_DP();
