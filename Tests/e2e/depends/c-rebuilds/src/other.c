/*
 * Returns 3 + 0 + 0; each use.h includes the x.h of its own directory, so both QA and QB get
 * defined.
 */
#include "qa/use.h"
#include "qb/use.h"
#include "h#$x/odd.h"
int other(void) { return QA + QB + ODD; }
