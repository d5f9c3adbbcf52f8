/* Passes the result of shout() on as the exit status, so 0 means success. */
int shout(void);
int main(void) { return shout(); }
