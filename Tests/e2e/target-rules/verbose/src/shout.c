/* Returns 0, which makes the main that calls it exit successfully. */
int shout(void) { return 0; }
