#include "Pruvo/plPruvoLaunch.h"

#include <iostream>

int plPruvoLaunch::Main(int argc, const char* const*)
{
  if (argc == 2) {
    std::cerr << "pruvo --launch: this mode is for internal Pruvo use only" << std::endl;
    return 1;
  }
  // The wrapped rule cannot run without the launcher; fail rather than pretend it ran.
  std::cerr << "pruvo --launch: the launcher is not available in this build" << std::endl;
  return 1;
}
