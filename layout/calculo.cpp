/*
 * Widens each argument to long double, calls the matching standard function and narrows the
 * result; angulo_de takes y first, like std::atan2.
 */
#include "layout/calculo.h"

#include <cmath>

double seno(double x) {
  return static_cast<double>(std::sin(static_cast<long double>(x)));
}

double coseno(double x) {
  return static_cast<double>(std::cos(static_cast<long double>(x)));
}

double angulo_de(double y, double x) {
  return static_cast<double>(std::atan2(static_cast<long double>(y), static_cast<long double>(x)));
}
