/* Exits with 0 when util() returns 42, the value in util.cpp. */
#define ANSWER 42
int util(void);
int main(void) { return util() - ANSWER; }
