/*
 * Lets C and C++ callers share one declaration.
 */
#ifdef __cplusplus
/* Applies to the declaration after #endif; without it C++ callers would look for a mangled name
   and fail to link with greet.c. */
extern "C"
#endif
const char* greet(void);
