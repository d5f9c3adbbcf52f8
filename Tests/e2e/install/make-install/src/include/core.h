/* Has no include guard; repeating a function declaration is harmless in C. */
int core(void);
