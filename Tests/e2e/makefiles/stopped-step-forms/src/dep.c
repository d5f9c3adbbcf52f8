/* Has no dependencies of its own and always returns 1. */
int dep(void) { return 1; }
