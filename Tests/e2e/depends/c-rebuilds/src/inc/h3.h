/* Reaches main.c through h1.h and h2.h, and adds 1 to its sum. */
#define H3 1
