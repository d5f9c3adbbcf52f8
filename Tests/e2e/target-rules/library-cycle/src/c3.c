/* Closes the ring back to c1; at zero it returns 3 + 7 = 10 through c1_only(). */
int c1(int n);
int c1_only(void);
int c3(int n) { return n <= 0 ? 3 + c1_only() : c1(n - 1); }
