/* Takes no input and keeps no state; the result is always 1. */
int extra(void) { return 1; }
