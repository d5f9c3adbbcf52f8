/* Exits with 0 when util() and odd() give 3 + 2 = 5, otherwise with 1. */
int util(void);
int odd(void);
int main(void) { return util() + odd() == 5 ? 0 : 1; }
