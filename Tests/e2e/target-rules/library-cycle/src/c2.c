/* Middle step of the ring: returns 2 at zero or below, otherwise hands n - 1 to c3. */
int c3(int n);
int c2(int n) { return n <= 0 ? 2 : c3(n - 1); }
