// The clause matrix view: the used area of matriz_FNC as a grid of digits in
// cyan, one 8 x 8 cell per matrix cell from the top-left corner, absent
// literals left blank; then one key press. Cells past column 79 or row 59 fall
// off the screen.
#pragma once

void FNC();
