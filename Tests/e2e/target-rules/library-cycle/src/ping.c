/* Alternates with pong, adding 1 per step, so ping(2) is 1 + pong(1) = 2. */
int pong(int n);
int ping(int n) { return n <= 0 ? 0 : 1 + pong(n - 1); }
