/* Adds two ints; the sum must fit an int, as signed overflow is undefined. */
int calc_add(int a, int b) { return a + b; }
