/* Exits with 0 only when hidden_value() returns 3; another value leaves the difference. */
int hidden_value(void);
int main(void) { return hidden_value() - 3; }
