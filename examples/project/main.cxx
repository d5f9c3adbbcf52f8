/*
 * Prints results from C and Fortran routines; the dot product sets the exit status.
 */
#include "banner.h"
#include "greet.h"

#include <iostream>

extern "C" double dot3(const double* a, const double* b);

int main()
{
  const double a[3] = { 1, 2, 3 };
  const double b[3] = { 4, 5, 6 };
  std::cout << BANNER << "\n" << greet("world") << "\n"
            << "dot product from Fortran: " << dot3(a, b) << "\n";
  // 4 + 10 + 18 = 32, exact in double, so == works.
  return dot3(a, b) == 32 ? 0 : 1;
}
