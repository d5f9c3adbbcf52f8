/* Returns the 3 that main() prints as its whole output. */
int core(void) { return 3; }
