/* Counts n down around the ring c1, c2, c3; c1(1) is c2(0), which is 2. */
int c2(int n);
int c1(int n) { return n <= 0 ? 1 : c2(n - 1); }
int c1_only(void) { return 7; }
