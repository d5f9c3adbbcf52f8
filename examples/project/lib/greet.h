#ifndef GREET_H
#define GREET_H
#ifdef __cplusplus
extern "C" {
#endif
/* A greeting for the name, in a static buffer. */
const char* greet(const char* name);
#ifdef __cplusplus
}
#endif
#endif
