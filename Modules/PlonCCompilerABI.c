/* Built by PlonTestCCompiler.plon through try_compile: the executable holds the string
   "INFO:sizeof_dptr[NN]" with the size of a data pointer, and its verbose link line names the
   libraries and directories the compiler links implicitly. */
#define PLON_DIGIT(n) ('0' + (n) % 10)

const char plon_info_sizeof_dptr[] = { 'I', 'N', 'F', 'O', ':', 's', 'i', 'z', 'e', 'o', 'f',
                                       '_', 'd', 'p', 't', 'r', '[',
                                       PLON_DIGIT(sizeof(void*) / 10),
                                       PLON_DIGIT(sizeof(void*)), ']', '\0' };

int main(int argc, char* argv[])
{
  (void)argv;
  return plon_info_sizeof_dptr[argc] == 0;
}
