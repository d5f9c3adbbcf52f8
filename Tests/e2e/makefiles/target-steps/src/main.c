/*
 * Exits with base() - 2, which is 0 while base() returns 2.
 */
#include "lib/base.h"
int main(void) { return base() - 2; }
