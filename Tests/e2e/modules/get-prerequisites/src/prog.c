/* Exits with 0 when the print succeeds and far_value() returns 2: 0 + 2 - 2. */
int near_say(void);
int far_value(void);
int main(void) { return near_say() + far_value() - 2; }
