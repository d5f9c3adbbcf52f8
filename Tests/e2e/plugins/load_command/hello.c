/* A command plug-in: "hello" records its arguments, calls back into plon and logs its
   final pass and each destruction with the shared client data. */
#include "plPluginAPI.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* One counter serves as the client data: initial raises it, and final and destroy log its value. */
struct counts
{
  int calls;
};

/* Opens in append mode and closes on each call, so earlier lines stay and every line is written
   out at once. When the log cannot be opened the line is dropped. */
static void logline(const char* what, int n)
{
  FILE* f = fopen(getenv("HELLO_LOG"), "a");
  if (f) {
    fprintf(f, "%s %d\n", what, n);
    fclose(f);
  }
}

/* A return of 0 means failure: "fail" sets an error text first, while "fail-quietly" leaves none.
   Otherwise the result is that of the message command run at the end. */
static int initial(void* rec, void* mf, int argc, char** argv)
{
  plPluginCommandRecord* r = (plPluginCommandRecord*)rec;
  plPluginApiTable* api = r->CAPI;
  struct counts* c = (struct counts*)api->GetClientData(rec);
  char joined[256] = "";
  char number[32];
  const char* message[2] = { "STATUS", "one;${HELLO_VAR}" };
  int i;
  /* Counted before the failure branches, so calls that fail are in the logged total too. */
  c->calls++;
  if (argc > 0 && strcmp(argv[0], "fail") == 0) {
    api->SetError(rec, "was told to fail");
    return 0;
  }
  if (argc > 0 && strcmp(argv[0], "fail-quietly") == 0) {
    return 0;
  }
  if (argc > 0 && strcmp(argv[0], "crash") == 0) {
    *(volatile int*)0 = 1;
  }
  for (i = 0; i < argc; ++i) {
    strcat(joined, i ? "|" : "");
    strcat(joined, argv[i]);
  }
  sprintf(number, "%d", argc);
  api->AddDefinition(mf, "HELLO_ARGC", number);
  api->AddDefinition(mf, "HELLO_ARGS", joined);
  /* argv is read above only when argc is positive, so a null argv can get here with argc 0. */
  api->AddDefinition(mf, "HELLO_NULL_ARGV", argv ? "no" : "yes");
  api->AddCacheDefinition(mf, "HELLO_CACHED", "cached", "doc", PL_CACHE_INTERNAL);
  api->AddCacheDefinition(mf, "HELLO_BAD_TYPE", "x", "doc", 6);
  sprintf(number, "%u.%u", api->GetMajorVersion(0), api->GetMinorVersion(0));
  api->AddDefinition(mf, "HELLO_VERSION", number);
  api->AddDefinition(mf, "HELLO_DIRS_SAME",
                     strcmp(api->GetCurrentDirectory(mf), api->GetStartDirectory(mf)) == 0
                       ? "yes"
                       : "no");
  /* Asks for the name in upper case, while the call below uses lower case. */
  api->AddDefinition(mf, "HELLO_EXISTS", api->CommandExists(mf, "MESSAGE") ? "yes" : "no");
  return api->ExecuteCommand(mf, "message", 2, message);
}

/* Reads the counter straight from the record's ClientData, so helloInit must have set it first. */
static void final(void* rec, void* mf)
{
  plPluginCommandRecord* r = (plPluginCommandRecord*)rec;
  (void)mf;
  logline("final", ((struct counts*)r->ClientData)->calls);
}

static void destroy(void* rec)
{
  plPluginCommandRecord* r = (plPluginCommandRecord*)rec;
  logline("destroyed", ((struct counts*)r->ClientData)->calls);
}

static const char* terse(void)
{
  return "Says hello.";
}

void helloInit(void* rec)
{
  /* Static, so the counter starts at zero and outlives this function; each record set up here
     shares it. */
  static struct counts c;
  plPluginCommandRecord* r = (plPluginCommandRecord*)rec;
  r->Name = "hello";
  r->InitialPass = initial;
  r->FinalPass = final;
  r->Destructor = destroy;
  r->GetTerseDocumentation = terse;
  r->CAPI->SetClientData(rec, &c);
}
