/* Returns 2 where the other common.c returns 1, so mixed-up objects would show in the output. */
int from_underscores(void) { return 2; }
