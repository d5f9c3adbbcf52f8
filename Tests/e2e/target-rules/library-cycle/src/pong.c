/* The other half of the recursion; n at or below zero ends it with 0. */
int ping(int n);
int pong(int n) { return n <= 0 ? 0 : 1 + ping(n - 1); }
