// Sine, cosine and the angle of a point, the same wherever the layout runs.
// The C library's own differ in the last bit from one library to the next
// (the web page's against the desktop's), and a layout that searches by
// comparing costs turns one bit into another drawing. These are worked out
// in long double and rounded once to double, which gives the correctly
// rounded value, the same everywhere, for nearly every argument: the long
// double carries at least eleven bits beyond the double's.
#pragma once

double seno(double x);
double coseno(double x);
// The angle of (x, y) from the x axis, in [-pi, pi].
double angulo_de(double y, double x);
