/* Compiled by PlonDetermineCCompiler.plon: the object file holds the strings
   "INFO:compiler[<id>]" and "INFO:compiler_version[<version>]" that name the compiler. */
#if defined(__cplusplus)
#error "A C++ compiler has been selected for C."
#endif

#define PLON_STR_(x) #x
#define PLON_STR(x) PLON_STR_(x)

#if defined(__clang__)
#define PLON_COMPILER_ID "Clang"
#define PLON_COMPILER_VERSION                                                                  \
  PLON_STR(__clang_major__) "." PLON_STR(__clang_minor__) "." PLON_STR(__clang_patchlevel__)
#elif defined(__GNUC__)
#define PLON_COMPILER_ID "GNU"
#if defined(__GNUC_PATCHLEVEL__)
#define PLON_COMPILER_VERSION                                                                  \
  PLON_STR(__GNUC__) "." PLON_STR(__GNUC_MINOR__) "." PLON_STR(__GNUC_PATCHLEVEL__)
#else
#define PLON_COMPILER_VERSION PLON_STR(__GNUC__) "." PLON_STR(__GNUC_MINOR__)
#endif
#else
#define PLON_COMPILER_ID ""
#define PLON_COMPILER_VERSION ""
#endif

/* The strings are split so that only the object file, not this source, holds them whole. */
const char plon_info_compiler[] = "INFO"
                                  ":compiler[" PLON_COMPILER_ID "]";
const char plon_info_version[] = "INFO"
                                 ":compiler_version[" PLON_COMPILER_VERSION "]";

int plon_compiler_id_require(int i)
{
  return plon_info_compiler[i] + plon_info_version[i];
}
