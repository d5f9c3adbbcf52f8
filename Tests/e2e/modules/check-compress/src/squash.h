/* Run-length coding of byte strings and the size of a file. */
#ifndef SQUASH_H
#define SQUASH_H
#include <stddef.h>

/* Writes "<count><byte>" pairs for the runs of in to out (room for 2 * n + 1 bytes). */
void sq_compress(const char* in, char* out);
/* The size of the file in bytes, -1 when it cannot be read. */
long long sq_file_size(const char* path);
#endif
