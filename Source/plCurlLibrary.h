// plCurlLibrary: the transfer library (libcurl), loaded on first use.  The suite's programs
// start thousands of times per build (tool mode), and mapping libcurl with its two dozen
// dependencies at each start costs several times a whole tool command; so only transfers pay.
// One process-wide table of the functions the transfer code calls; nothing to own or free.
#ifndef plCurlLibrary_h
#define plCurlLibrary_h

#include <curl/curl.h>

#include <string>

#define PL_CURL_FUNCTIONS(X)                                                                       \
  X(curl_easy_cleanup)                                                                             \
  X(curl_easy_init)                                                                                \
  X(curl_easy_perform) X(curl_easy_setopt) X(curl_easy_strerror) X(curl_getdate)                   \
    X(curl_global_cleanup) X(curl_global_init)

struct plCurlLibrary
{
  // Loads the library once and resolves every function of the table.  False when that failed;
  // the reason is then in *error.  Every entry point of the transfer code asks this first.
  static bool Load(std::string* error);
  // The resolved table; only valid after Load returned true.
  static const plCurlLibrary& Get();

#define PL_CURL_MEMBER(name) decltype(&::name) name = nullptr;
  PL_CURL_FUNCTIONS(PL_CURL_MEMBER)
#undef PL_CURL_MEMBER
};

// A call of the transfer library through the loaded table: PL_CURL(curl_easy_init)().
#define PL_CURL(name) (plCurlLibrary::Get().name)

#endif
