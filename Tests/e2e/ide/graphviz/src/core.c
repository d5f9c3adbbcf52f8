/* Stands alone: it calls nothing and always returns 0. */
int f(void) { return 0; }
