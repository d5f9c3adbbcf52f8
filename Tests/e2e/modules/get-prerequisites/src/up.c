/* Exits with 0 only when far_value() returns 2, the constant in far.c. */
int far_value(void);
int main(void) { return far_value() - 2; }
