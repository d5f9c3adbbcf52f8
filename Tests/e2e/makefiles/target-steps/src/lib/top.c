/*
 * Returns 3 by adding 1 to base(), which must be linked with it.
 */
#include "base.h"
int top(void) { return base() + 1; }
