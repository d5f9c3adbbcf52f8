/* Returns the constant 2, which prog.c and up.c subtract again to exit with 0. */
int far_value(void) { return 2; }
