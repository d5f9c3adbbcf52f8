/* Contributes 2 to main()'s sum whenever this definition is the one bound. */
int ext(void) { return 2; }
