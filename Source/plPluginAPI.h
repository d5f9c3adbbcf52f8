/* plPluginAPI.h: what a command plug-in for plon sees.  A plug-in library exports
   "<NAME>Init" (or "_<NAME>Init") with C linkage, taking a plPluginCommandRecord*; that function
   fills the record's name and callbacks and reaches plon through record->CAPI.

   Both records are binary interfaces: their slots are fixed by position, checked below.
   Texts handed to the plug-in in fresh storage come from malloc and go back through
   CAPI->Free or CAPI->FreeArguments; texts the plug-in passes in are borrowed for the call.
   This header is plain C89 (and C++). */
#ifndef plPluginAPI_h
#define plPluginAPI_h

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The command record shared between plon and one plug-in command. */
typedef struct plPluginCommandRecord plPluginCommandRecord;
/* The table of functions plon offers to plug-ins. */
typedef struct plPluginApiTable plPluginApiTable;

/* The handles are void pointers because C code cannot name plon's C++ classes. The compiler
   therefore cannot notice a record, mf or sf handle passed in the wrong place, and argument order
   has to be checked by eye. */
typedef int (*plPluginInitialPassFunction)(void* record, void* mf, int argc, char** argv);
typedef void (*plPluginFinalPassFunction)(void* record, void* mf);
/* Receives the record but no directory handle, so work that needs mf has to be done in one of the
   passes. */
typedef void (*plPluginDestructorFunction)(void* record);
/* Takes no record, so the returned text cannot depend on the state of a particular command record. */
typedef const char* (*plPluginGetDocumentationFunction)(void);
/* Type of the exported Init function. It is declared with a void pointer, so the function converts
   it to plPluginCommandRecord* before filling the slots. */
typedef void (*plPluginInitFunction)(void* record);

/* The order of the fields is the interface: a compiled plug-in reads and writes them by offset.
   Moving, removing or inserting a field would make existing plug-ins use the wrong slot, which the
   checks at the end of this header turn into a compile error. */
struct plPluginCommandRecord
{
  /* The reserved slots keep their places even though they have no named purpose; dropping this one
     would move CAPI from slot 2 to slot 1. */
  void* Reserved1;
  void* Reserved2;
  /* The plug-in's way back into plon: its Init function already receives the record with this
     pointer, and calls go through it instead of through linked symbols. */
  plPluginApiTable* CAPI;
  void* Reserved3;
  /* The callbacks from here to GetFullDocumentation and the Name are the part that the Init
     function fills in. */
  plPluginInitialPassFunction InitialPass;
  plPluginFinalPassFunction FinalPass;
  plPluginDestructorFunction Destructor;
  plPluginGetDocumentationFunction GetTerseDocumentation;
  plPluginGetDocumentationFunction GetFullDocumentation;
  const char* Name;
  char* Error;
  void* ClientData;
};

/* Cache entry types for AddCacheDefinition. */
#define PL_CACHE_BOOL 0
/* These numbers are compiled into plug-ins as plain int values. A new kind needs a new number;
   renumbering would change what an already built plug-in asks for. */
#define PL_CACHE_PATH 1
#define PL_CACHE_FILEPATH 2
#define PL_CACHE_STRING 3
#define PL_CACHE_INTERNAL 4
#define PL_CACHE_STATIC 5
/* Link library kinds for AddLinkLibraryForTarget. */
#define PL_LIBRARY_GENERAL 0
#define PL_LIBRARY_DEBUG 1
#define PL_LIBRARY_OPTIMIZED 2
/* Build events for AddCustomCommandToTarget. */
#define PL_PRE_BUILD 0
#define PL_PRE_LINK 1
#define PL_POST_BUILD 2

/* mf: the directory handle a callback received; sf: a source-file handle. */
struct plPluginApiTable
{
  /* The first group of functions works on the command record, the same handle that the callbacks
     get as their first argument, and not on a directory. Passing mf here would compile without
     complaint. */
  void* (*GetClientData)(void* record);
  /* Takes the same argc and argv pair as InitialPass, and as FreeArguments, so an argument list
     can be handed on unchanged. */
  int (*GetTotalArgumentSize)(int argc, char** argv);
  void (*FreeArguments)(int argc, char** argv);
  void (*SetClientData)(void* record, void* data);
  void (*SetError)(void* record, const char* error);
  void (
    *AddCacheDefinition)(void* mf, const char* name, const char* value, const char* doc, int type);
  /* Lists cross this interface as a count followed by an array. The pointer carries no length, so
     each count must match its own array; here three such pairs stand close together and are easily
     swapped. */
  void (*AddCustomCommand)(void* mf,
                           const char* source,
                           const char* command,
                           int numArgs,
                           const char** args,
                           int numDepends,
                           const char** depends,
                           int numOutputs,
                           const char** outputs,
                           const char* target);
  void (*AddDefineFlag)(void* mf, const char* definition);
  void (*AddDefinition)(void* mf, const char* name, const char* value);
  /* Yes/no parameters such as win32 are int, because C89 has no boolean type; zero means no. */
  void (*AddExecutable)(void* mf, const char* exename, int numSrcs, const char** srcs, int win32);
  void (*AddLibrary)(void* mf, const char* libname, int shared, int numSrcs, const char** srcs);
  void (*AddLinkDirectoryForTarget)(void* mf, const char* tgt, const char* d);
  void (*AddLinkLibraryForTarget)(void* mf, const char* tgt, const char* libname, int libtype);
  void (*AddUtilityCommand)(void* mf,
                            const char* utilityName,
                            const char* command,
                            const char* arguments,
                            int all,
                            int numDepends,
                            const char** depends,
                            int numOutputs,
                            const char** outputs);
  int (*CommandExists)(void* mf, const char* name);
  int (*ExecuteCommand)(void* mf, const char* name, int numArgs, const char** args);
  /* Results come back through resArgc and resArgv, so both must point to valid variables. The new
     list is given back through FreeArguments with the count received here, not with the incoming
     argc. */
  void (*ExpandSourceListArguments)(void* mf,
                                    int argc,
                                    const char** argv,
                                    int* resArgc,
                                    char*** resArgv,
                                    unsigned int startArgumentIndex);
  char* (*ExpandVariablesInString)(void* mf, const char* source, int escapeQuotes, int noEscapes);
  unsigned int (*GetCacheMajorVersion)(void* mf);
  unsigned int (*GetCacheMinorVersion)(void* mf);
  const char* (*GetCurrentDirectory)(void* mf);
  const char* (*GetCurrentOutputDirectory)(void* mf);
  const char* (*GetDefinition)(void* mf, const char* def);
  const char* (*GetHomeDirectory)(void* mf);
  const char* (*GetHomeOutputDirectory)(void* mf);
  unsigned int (*GetMajorVersion)(void* mf);
  unsigned int (*GetMinorVersion)(void* mf);
  const char* (*GetProjectName)(void* mf);
  const char* (*GetStartDirectory)(void* mf);
  const char* (*GetStartOutputDirectory)(void* mf);
  int (*IsOn)(void* mf, const char* name);

  /* From here to SourceFileSetProperty the functions deal with source files. Those whose names
     begin with SourceFile take the sf handle first; AddSource and GetSource start with the
     directory. */
  void* (*AddSource)(void* mf, void* sf);
  void* (*CreateSourceFile)(void);
  void (*DestroySourceFile)(void* sf);
  void* (*GetSource)(void* mf, const char* sourceName);
  void (*SourceFileAddDepend)(void* sf, const char* depend);
  const char* (*SourceFileGetProperty)(void* sf, const char* prop);
  int (*SourceFileGetPropertyAsBool)(void* sf, const char* prop);
  const char* (*SourceFileGetSourceName)(void* sf);
  const char* (*SourceFileGetFullPath)(void* sf);
  /* This form takes lists of source and header extensions, while SourceFileSetName2 takes a single
     extension and a header flag. */
  void (*SourceFileSetName)(void* sf,
                            const char* name,
                            const char* dir,
                            int numSourceExtensions,
                            const char** sourceExtensions,
                            int numHeaderExtensions,
                            const char** headerExtensions);
  void (*SourceFileSetName2)(void* sf,
                             const char* name,
                             const char* dir,
                             const char* ext,
                             int headerFileOnly);
  void (*SourceFileSetProperty)(void* sf, const char* prop, const char* value);

  /* The helpers from here to Free take no handle at all, so they can be called without a directory
     or a source file at hand. */
  char* (*Capitalized)(const char* text);
  void (*CopyFileIfDifferent)(const char* f1, const char* f2);
  char* (*GetFilenameWithoutExtension)(const char* name);
  char* (*GetFilenamePath)(const char* name);
  void (*RemoveFile)(const char* f1);
  /* Releases a single text; an argument list goes to FreeArguments. Going through plon matters
     where plug-in and program use different C run-time libraries, since memory must return to the
     heap it came from. */
  void (*Free)(void* data);

  void (*AddCustomCommandToOutput)(void* mf,
                                   const char* output,
                                   const char* command,
                                   int numArgs,
                                   const char** args,
                                   const char* mainDepend,
                                   int numDepends,
                                   const char** depends);
  void (*AddCustomCommandToTarget)(void* mf,
                                   const char* target,
                                   const char* command,
                                   int numArgs,
                                   const char** args,
                                   int commandType);
  void (*DisplayStatus)(void* mf, const char* message);
  /* Differs from CreateSourceFile in slot 32 by taking the directory handle. Changing the
     signature of slot 32 instead would break plug-ins compiled against it, and the offset checks
     would not notice. */
  void* (*CreateNewSourceFile)(void* mf);
  void (*DefineSourceFileProperty)(void* mf,
                                   const char* name,
                                   const char* briefDocs,
                                   const char* longDocs,
                                   int chained);
};

#ifdef __cplusplus
}
/* Three forms of one compile-time check, chosen by language. The macro ends without a semicolon in
   each of them, so every use supplies its own. */
#define PL_PLUGIN_ASSERT(cond, what) static_assert(cond, what)
#elif defined(__STDC_VERSION__) && __STDC_VERSION__ >= 201112L
/* The keyword form is used because the static_assert spelling would need assert.h in C11. */
#define PL_PLUGIN_ASSERT(cond, what) _Static_assert(cond, what)
#else
/* Before C11: an array type of negative size stops the compiler. */
#define PL_PLUGIN_CAT2(a, b) a##b
/* The second step lets __LINE__ expand before the pasting. With ## applied directly, every typedef
   would get the same name, ending in the letters __LINE__. */
#define PL_PLUGIN_CAT(a, b) PL_PLUGIN_CAT2(a, b)
/* The message is dropped in this form; the compiler reports only the bad array size. The typedef
   name comes from the line, so two checks must not share one line. */
#define PL_PLUGIN_ASSERT(cond, what)                                                               \
  typedef char PL_PLUGIN_CAT(plPluginAssertion, __LINE__)[(cond) ? 1 : -1]
#endif

/* Slot N of either record lies N pointers from its start. */
#define PL_PLUGIN_SLOT(type, field, n)                                                             \
  PL_PLUGIN_ASSERT(offsetof(type, field) == (n) * sizeof(void*), #type "." #field " slot")

/* The slot checks alone would not notice a field added after ClientData; the size does. With
   8-byte pointers the record takes 96 bytes. It also fails on a platform where function and data
   pointers differ in size. */
PL_PLUGIN_ASSERT(sizeof(plPluginCommandRecord) == 12 * sizeof(void*), "command record size");
PL_PLUGIN_SLOT(plPluginCommandRecord, Reserved1, 0);
PL_PLUGIN_SLOT(plPluginCommandRecord, Reserved2, 1);
PL_PLUGIN_SLOT(plPluginCommandRecord, CAPI, 2);
PL_PLUGIN_SLOT(plPluginCommandRecord, Reserved3, 3);
/* With 8-byte pointers, slot 4 means that InitialPass lies 32 bytes from the start. */
PL_PLUGIN_SLOT(plPluginCommandRecord, InitialPass, 4);
PL_PLUGIN_SLOT(plPluginCommandRecord, FinalPass, 5);
PL_PLUGIN_SLOT(plPluginCommandRecord, Destructor, 6);
PL_PLUGIN_SLOT(plPluginCommandRecord, GetTerseDocumentation, 7);
PL_PLUGIN_SLOT(plPluginCommandRecord, GetFullDocumentation, 8);
PL_PLUGIN_SLOT(plPluginCommandRecord, Name, 9);
PL_PLUGIN_SLOT(plPluginCommandRecord, Error, 10);
PL_PLUGIN_SLOT(plPluginCommandRecord, ClientData, 11);

/* To append a function, add it at the end of the table, raise 54 and add its slot check below.
   With 8-byte pointers the table now takes 432 bytes. */
PL_PLUGIN_ASSERT(sizeof(plPluginApiTable) == 54 * sizeof(void*), "callback table size");
/* The checks cover position only. A changed parameter list keeps the same offset and passes, so
   signatures have to be kept stable by hand. */
PL_PLUGIN_SLOT(plPluginApiTable, GetClientData, 0);
PL_PLUGIN_SLOT(plPluginApiTable, GetTotalArgumentSize, 1);
PL_PLUGIN_SLOT(plPluginApiTable, FreeArguments, 2);
PL_PLUGIN_SLOT(plPluginApiTable, SetClientData, 3);
PL_PLUGIN_SLOT(plPluginApiTable, SetError, 4);
PL_PLUGIN_SLOT(plPluginApiTable, AddCacheDefinition, 5);
PL_PLUGIN_SLOT(plPluginApiTable, AddCustomCommand, 6);
PL_PLUGIN_SLOT(plPluginApiTable, AddDefineFlag, 7);
PL_PLUGIN_SLOT(plPluginApiTable, AddDefinition, 8);
PL_PLUGIN_SLOT(plPluginApiTable, AddExecutable, 9);
PL_PLUGIN_SLOT(plPluginApiTable, AddLibrary, 10);
PL_PLUGIN_SLOT(plPluginApiTable, AddLinkDirectoryForTarget, 11);
PL_PLUGIN_SLOT(plPluginApiTable, AddLinkLibraryForTarget, 12);
PL_PLUGIN_SLOT(plPluginApiTable, AddUtilityCommand, 13);
PL_PLUGIN_SLOT(plPluginApiTable, CommandExists, 14);
PL_PLUGIN_SLOT(plPluginApiTable, ExecuteCommand, 15);
PL_PLUGIN_SLOT(plPluginApiTable, ExpandSourceListArguments, 16);
PL_PLUGIN_SLOT(plPluginApiTable, ExpandVariablesInString, 17);
PL_PLUGIN_SLOT(plPluginApiTable, GetCacheMajorVersion, 18);
PL_PLUGIN_SLOT(plPluginApiTable, GetCacheMinorVersion, 19);
PL_PLUGIN_SLOT(plPluginApiTable, GetCurrentDirectory, 20);
PL_PLUGIN_SLOT(plPluginApiTable, GetCurrentOutputDirectory, 21);
PL_PLUGIN_SLOT(plPluginApiTable, GetDefinition, 22);
PL_PLUGIN_SLOT(plPluginApiTable, GetHomeDirectory, 23);
PL_PLUGIN_SLOT(plPluginApiTable, GetHomeOutputDirectory, 24);
PL_PLUGIN_SLOT(plPluginApiTable, GetMajorVersion, 25);
PL_PLUGIN_SLOT(plPluginApiTable, GetMinorVersion, 26);
PL_PLUGIN_SLOT(plPluginApiTable, GetProjectName, 27);
PL_PLUGIN_SLOT(plPluginApiTable, GetStartDirectory, 28);
PL_PLUGIN_SLOT(plPluginApiTable, GetStartOutputDirectory, 29);
PL_PLUGIN_SLOT(plPluginApiTable, IsOn, 30);
PL_PLUGIN_SLOT(plPluginApiTable, AddSource, 31);
PL_PLUGIN_SLOT(plPluginApiTable, CreateSourceFile, 32);
PL_PLUGIN_SLOT(plPluginApiTable, DestroySourceFile, 33);
PL_PLUGIN_SLOT(plPluginApiTable, GetSource, 34);
PL_PLUGIN_SLOT(plPluginApiTable, SourceFileAddDepend, 35);
PL_PLUGIN_SLOT(plPluginApiTable, SourceFileGetProperty, 36);
PL_PLUGIN_SLOT(plPluginApiTable, SourceFileGetPropertyAsBool, 37);
PL_PLUGIN_SLOT(plPluginApiTable, SourceFileGetSourceName, 38);
PL_PLUGIN_SLOT(plPluginApiTable, SourceFileGetFullPath, 39);
PL_PLUGIN_SLOT(plPluginApiTable, SourceFileSetName, 40);
PL_PLUGIN_SLOT(plPluginApiTable, SourceFileSetName2, 41);
PL_PLUGIN_SLOT(plPluginApiTable, SourceFileSetProperty, 42);
PL_PLUGIN_SLOT(plPluginApiTable, Capitalized, 43);
PL_PLUGIN_SLOT(plPluginApiTable, CopyFileIfDifferent, 44);
PL_PLUGIN_SLOT(plPluginApiTable, GetFilenameWithoutExtension, 45);
PL_PLUGIN_SLOT(plPluginApiTable, GetFilenamePath, 46);
PL_PLUGIN_SLOT(plPluginApiTable, RemoveFile, 47);
PL_PLUGIN_SLOT(plPluginApiTable, Free, 48);
PL_PLUGIN_SLOT(plPluginApiTable, AddCustomCommandToOutput, 49);
PL_PLUGIN_SLOT(plPluginApiTable, AddCustomCommandToTarget, 50);
PL_PLUGIN_SLOT(plPluginApiTable, DisplayStatus, 51);
PL_PLUGIN_SLOT(plPluginApiTable, CreateNewSourceFile, 52);
/* The last slot is 53 because counting starts at 0, which agrees with the size of 54 pointers. */
PL_PLUGIN_SLOT(plPluginApiTable, DefineSourceFileProperty, 53);

#endif
