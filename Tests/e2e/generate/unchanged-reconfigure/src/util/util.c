/* Returns a constant 2 and depends on no header or other source. */
int util(void) { return 2; }
