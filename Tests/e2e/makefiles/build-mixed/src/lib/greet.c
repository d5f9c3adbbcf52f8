/*
 * Includes its own header so the compiler checks the definition against the declaration.
 */
#include "greet.h"
const char* greet(void) { return "hello"; }
