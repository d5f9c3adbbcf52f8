/* Keeps no state, so every call returns the same 7. */
int shared(void) { return 7; }
