/*
 * Returns LIB_VALUE as it stood at compile time, so a changed gen_lib.h needs a recompile here.
 */
#include "gen_lib.h"
int genlib(void) { return LIB_VALUE; }
