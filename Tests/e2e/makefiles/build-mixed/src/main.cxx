/*
 * Joins a C function, a C++ function and a version macro in one line of output; the first word is
 * "hello".
 */
#include "calc.hxx"
#include "greet.h"
#include "version.h"
#include <iostream>
int main()
{
  std::cout << greet() << " " << twice(21) << " " << APP_VERSION << std::endl;
  return 0;
}
