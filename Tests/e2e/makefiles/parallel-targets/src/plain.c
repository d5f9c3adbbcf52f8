/* Returns the 3 that useutil.c multiplies by UTIL_VALUE. */
int plain(void) { return 3; }
