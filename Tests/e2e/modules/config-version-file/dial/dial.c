/*
 * Multiplies by 7 and wraps at 360: 60 steps give 420, hence 60. Negative steps give zero or a
 * negative result.
 */
#include "dial.h"
int dial_turn(int steps) { return steps * 7 % 360; }
