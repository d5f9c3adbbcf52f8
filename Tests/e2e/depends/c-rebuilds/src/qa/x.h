/* Counted twice in main.c's sum: directly and through other(). */
#define QA 3
