/* Used by both main.c and other.c, where it contributes 0. */
int common(void) { return 0; }
