/*
 * Returns 2, which top() raises to 3 and main() subtracts away.
 */
#include "base.h"
int base(void) { return 2; }
