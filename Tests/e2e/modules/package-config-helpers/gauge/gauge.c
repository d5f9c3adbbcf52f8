/*
 * Triples the raw value, so 14 gives 42; the product must fit an int.
 */
#include "gauge.h"
int gauge_read(int raw) { return raw * 3; }
