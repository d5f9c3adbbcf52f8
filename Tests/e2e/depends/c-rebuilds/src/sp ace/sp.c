/*
 * Returns SP from the header beside it, in a directory with a space in its name.
 */
#include "sp.h"
int sp(void) { return SP; }
