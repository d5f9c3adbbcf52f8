/* The value sp() returns, fixed when sp.c is compiled. */
#define SP 2
