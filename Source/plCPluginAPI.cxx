/*
 * Gives plug-ins a table of C functions through which they work on a directory's plMakefile.
 * Directories, command records and source files cross the boundary as void pointers, which Dir,
 * Record and Handle cast back. Source-file handles come in two kinds: free-standing ones, which
 * collect a name, properties and dependencies, and ones tied to a real source file, which forward
 * to it and are owned by plCPluginAPISourceFileMap. plAddSource leads from the first kind to the
 * second. Texts and arrays built for the plug-in come from malloc and go back through plFree or
 * plFreeArguments.
 */
#include "plCPluginAPI.h"

#include "hosys/SystemTools.h"
#include "plCPluginAPISourceFile.h"
#include "plCPluginAPISourceFileMap.h"
#include "plCacheManager.h"
#include "plCustomCommand.h"
#include "plExecutionStatus.h"
#include "plListFileCache.h"
#include "plMakefile.h"
#include "plSourceFile.h"
#include "plSystemTools.h"
#include "plTarget.h"
#include "plVersion.h"
#include "plon.h"

#include <cstdlib>
#include <cstring>

namespace {
// The cast is unchecked: a plug-in must pass back the very pointer it was given, as Record and
// Handle below require too.
plMakefile* Dir(void* mf)
{
  return static_cast<plMakefile*>(mf);
}

plPluginCommandRecord* Record(void* record)
{
  return static_cast<plPluginCommandRecord*>(record);
}

plCPluginAPISourceFile* Handle(void* sf)
{
  return static_cast<plCPluginAPISourceFile*>(sf);
}

// The copy comes from malloc, not new, because plFree releases it with free. The size plus one
// takes in the ending zero, so an empty text still gets one byte.
char* NewText(const std::string& text)
{
  char* result = static_cast<char*>(std::malloc(text.size() + 1));
  std::memcpy(result, text.c_str(), text.size() + 1);
  return result;
}

std::string Expanded(plMakefile* mf, const char* text)
{
  std::string result = text ? text : "";
  mf->ExpandVariablesInString(result);
  return result;
}

// With a count of 0 the array is not read and may be null, which plAddUtilityCommand relies on
// through CommandLines.
std::vector<std::string> ExpandedList(plMakefile* mf, int count, const char** texts)
{
  std::vector<std::string> result;
  for (int i = 0; i < count; ++i) {
    result.push_back(Expanded(mf, texts[i]));
  }
  return result;
}

// One command line: the command and its arguments, each expanded.
plCustomCommandLines CommandLines(plMakefile* mf,
                                  const char* command,
                                  int numArgs,
                                  const char** args)
{
  plCustomCommandLine line;
  line.push_back(Expanded(mf, command));
  std::vector<std::string> expandedArgs = ExpandedList(mf, numArgs, args);
  line.insert(line.end(), expandedArgs.begin(), expandedArgs.end());
  plCustomCommandLines lines;
  lines.push_back(line);
  return lines;
}

// Unlike ExpandedList, this leaves variable references as they are. A null entry becomes an empty
// text rather than being skipped, so the positions of the others hold.
std::vector<std::string> Copied(int count, const char** texts)
{
  std::vector<std::string> result;
  for (int i = 0; i < count; ++i) {
    result.emplace_back(texts[i] ? texts[i] : "");
  }
  return result;
}
}

extern "C" {

static void* plGetClientData(void* record)
{
  return Record(record)->ClientData;
}

// Null entries add nothing and ending zeros are not counted: ab, null and c give 3.
static int plGetTotalArgumentSize(int argc, char** argv)
{
  int total = 0;
  for (int i = 0; i < argc; ++i) {
    if (argv[i]) {
      total += static_cast<int>(std::strlen(argv[i]));
    }
  }
  return total;
}

// Takes an array whose texts and own block both come from malloc, as plExpandSourceListArguments
// returns them. The texts must go first, since they are reached through the array; a count of 0
// with a null array does nothing.
static void plFreeArguments(int argc, char** argv)
{
  for (int i = 0; i < argc; ++i) {
    std::free(argv[i]);
  }
  std::free(argv);
}

static void plSetClientData(void* record, void* data)
{
  Record(record)->ClientData = data;
}

static void plSetError(void* record, const char* error)
{
  plPluginCommandRecord* r = Record(record);
  // The record holds one message, made by strdup, so the former one is freed here and the plug-in
  // may reuse its own buffer at once.
  std::free(r->Error);
  r->Error = strdup(error ? error : "");
}

static void plAddCacheDefinition(void* mf,
                                 const char* name,
                                 const char* value,
                                 const char* doc,
                                 int type)
{
  // The type arrives as a plain int, so it is checked before the cast to the enumeration; a number
  // outside BOOL to STATIC drops the whole call without a message.
  if (type < plCacheManager::BOOL || type > plCacheManager::STATIC) {
    return;
  }
  Dir(mf)->AddCacheDefinition(name, value, doc, static_cast<plCacheManager::CacheEntryType>(type));
}

static void plAddCustomCommand(void* mf,
                               const char* source,
                               const char* command,
                               int numArgs,
                               const char** args,
                               int numDepends,
                               const char** depends,
                               int numOutputs,
                               const char** outputs,
                               const char* target)
{
  plMakefile* m = Dir(mf);
  // Outputs, dependencies and the command line are expanded here, but source and target are handed
  // on as given. The target moves from last place in the plug-in's call to first.
  m->AddCustomCommandOldStyle(target,
                              ExpandedList(m, numOutputs, outputs),
                              ExpandedList(m, numDepends, depends),
                              source,
                              CommandLines(m, command, numArgs, args),
                              nullptr);
}

static void plAddDefineFlag(void* mf, const char* definition)
{
  Dir(mf)->AddDefineFlag(definition);
}

static void plAddDefinition(void* mf, const char* name, const char* value)
{
  Dir(mf)->AddDefinition(name, value);
}

static void plAddExecutable(void* mf,
                            const char* exename,
                            int numSrcs,
                            const char** srcs,
                            int win32)
{
  plTarget* target = Dir(mf)->AddExecutable(exename, Copied(numSrcs, srcs));
  if (target && win32) {
    target->SetProperty("WIN32_EXECUTABLE", "ON");
  }
}

static void plAddLibrary(void* mf, const char* libname, int shared, int numSrcs, const char** srcs)
{
  Dir(mf)->AddLibrary(
    libname, shared ? plTarget::SHARED_LIBRARY : plTarget::STATIC_LIBRARY, Copied(numSrcs, srcs));
}

static void plAddLinkDirectoryForTarget(void* mf, const char* tgt, const char* d)
{
  Dir(mf)->AddLinkDirectoryForTarget(tgt, d);
}

static void plAddLinkLibraryForTarget(void* mf, const char* tgt, const char* libname, int libtype)
{
  if (libtype < plTarget::GENERAL || libtype > plTarget::OPTIMIZED) {
    return;
  }
  Dir(mf)->AddLinkLibraryForTarget(tgt, libname, static_cast<plTarget::LinkLibraryType>(libtype));
}

// The last two parameters keep their place in the C signature but are not read. The value of all
// is passed on inverted: 0 becomes true.
static void plAddUtilityCommand(void* mf,
                                const char* utilityName,
                                const char* command,
                                const char* arguments,
                                int all,
                                int numDepends,
                                const char** depends,
                                int,
                                const char**)
{
  plMakefile* m = Dir(mf);
  plCustomCommandLines lines = CommandLines(m, command, 0, nullptr);
  // The arguments stay one word: a plug-in that wanted several would have passed them so.
  if (arguments && *arguments) {
    lines[0].push_back(Expanded(m, arguments));
  }
  m->AddUtilityCommand(
    utilityName, all == 0, nullptr, ExpandedList(m, numDepends, depends), lines, true, nullptr);
}

static int plCommandExists(void* mf, const char* name)
{
  return Dir(mf)->CommandExists(name) ? 1 : 0;
}

static int plExecuteCommand(void* mf, const char* name, int numArgs, const char** args)
{
  plListFileFunction call;
  call.Name = name;
  call.Line = 0;
  // Quoted arguments have their references replaced but are never split at ";".
  for (int i = 0; i < numArgs; ++i) {
    call.Arguments.emplace_back(args[i], true, "[Plon-Plugin]", 0);
  }
  // The status lives only for this call, so a break that the command raises in it is not passed on
  // to a loop around the plug-in's own command.
  plExecutionStatus status;
  status.Clear();
  return Dir(mf)->ExecuteCommand(call, status) ? 1 : 0;
}

static void plExpandSourceListArguments(void* mf,
                                        int argc,
                                        const char** argv,
                                        int* resArgc,
                                        char*** resArgv,
                                        unsigned int startArgumentIndex)
{
  std::vector<std::string> result;
  Dir(mf)->ExpandSourceListArguments(Copied(argc, argv), result, startArgumentIndex);
  *resArgc = static_cast<int>(result.size());
  *resArgv = nullptr;
  // An empty result is reported as 0 and a null array, without a malloc of 0 bytes;
  // plFreeArguments accepts that pair.
  if (result.empty()) {
    return;
  }
  *resArgv = static_cast<char**>(std::malloc(result.size() * sizeof(char*)));
  for (std::size_t i = 0; i < result.size(); ++i) {
    (*resArgv)[i] = strdup(result[i].c_str());
  }
}

static char* plExpandVariablesInString(void* mf,
                                       const char* source,
                                       int escapeQuotes,
                                       int noEscapes)
{
  // Works on a copy, so source stays unchanged, and returns a new text that the plug-in must give
  // to plFree even when nothing was expanded. A null source gives an empty text, not null.
  std::string text = source ? source : "";
  Dir(mf)->ExpandVariablesInString(
    text, escapeQuotes != 0, noEscapes != 0, false, nullptr, -1, false, true);
  return NewText(text);
}

static unsigned int plGetCacheMajorVersion(void* mf)
{
  return Dir(mf)->GetCacheMajorVersion();
}

static unsigned int plGetCacheMinorVersion(void* mf)
{
  return Dir(mf)->GetCacheMinorVersion();
}

static const char* plGetStartDirectory(void* mf)
{
  return Dir(mf)->GetStartDirectory();
}

static const char* plGetStartOutputDirectory(void* mf)
{
  return Dir(mf)->GetStartOutputDirectory();
}

// Passes the makefile's pointer on without a copy, so this text, unlike that of
// plExpandVariablesInString, is not one to give to plFree.
static const char* plGetDefinition(void* mf, const char* def)
{
  return Dir(mf)->GetDefinition(def);
}

static const char* plGetHomeDirectory(void* mf)
{
  return Dir(mf)->GetHomeDirectory();
}

static const char* plGetHomeOutputDirectory(void* mf)
{
  return Dir(mf)->GetHomeOutputDirectory();
}

static unsigned int plGetMajorVersion(void*)
{
  return plVersion::GetMajorVersion();
}

static unsigned int plGetMinorVersion(void*)
{
  return plVersion::GetMinorVersion();
}

static const char* plGetProjectName(void* mf)
{
  return Dir(mf)->GetProjectName();
}

static int plIsOn(void* mf, const char* name)
{
  return Dir(mf)->IsOn(name) ? 1 : 0;
}

// Null is taken as an empty text; the result is a malloc copy for plFree, as in the two file-name
// functions below.
static char* plCapitalized(const char* text)
{
  return NewText(plsys::SystemTools::Capitalized(text ? text : ""));
}

static void plCopyFileIfDifferent(const char* f1, const char* f2)
{
  plSystemTools::CopyFileIfDifferent(f1, f2);
}

static char* plGetFilenameWithoutExtension(const char* name)
{
  return NewText(plsys::SystemTools::GetFilenameWithoutExtension(name ? name : ""));
}

static char* plGetFilenamePath(const char* name)
{
  return NewText(plsys::SystemTools::GetFilenamePath(name ? name : ""));
}

static void plRemoveFile(const char* f1)
{
  plsys::SystemTools::RemoveFile(f1);
}

// Releases memory on the program's own heap. A plug-in linked to another C runtime could not hand
// such a block to its own free.
static void plFree(void* data)
{
  std::free(data);
}

static void plAddCustomCommandToOutput(void* mf,
                                       const char* output,
                                       const char* command,
                                       int numArgs,
                                       const char** args,
                                       const char* mainDepend,
                                       int numDepends,
                                       const char** depends)
{
  plMakefile* m = Dir(mf);
  m->AddCustomCommandToOutput(output,
                              ExpandedList(m, numDepends, depends),
                              mainDepend,
                              CommandLines(m, command, numArgs, args),
                              nullptr,
                              nullptr,
                              false,
                              true);
}

static void plAddCustomCommandToTarget(void* mf,
                                       const char* target,
                                       const char* command,
                                       int numArgs,
                                       const char** args,
                                       int commandType)
{
  plMakefile* m = Dir(mf);
  // POST_BUILD is the fallback: a number other than PRE_BUILD and PRE_LINK ends up there instead
  // of being rejected, unlike the types in plAddLinkLibraryForTarget.
  plTarget::CustomCommandType type = plTarget::POST_BUILD;
  if (commandType == plTarget::PRE_BUILD || commandType == plTarget::PRE_LINK) {
    type = static_cast<plTarget::CustomCommandType>(commandType);
  }
  m->AddCustomCommandToTarget(target,
                              std::vector<std::string>(),
                              CommandLines(m, command, numArgs, args),
                              type,
                              nullptr,
                              nullptr,
                              true);
}

static void plDisplayStatus(void* mf, const char* message)
{
  Dir(mf)->DisplayStatus(message, -1);
}

static void DefineSourceFileProperty(void* mf,
                                     const char* name,
                                     const char* briefDocs,
                                     const char* longDocs,
                                     int chained)
{
  Dir(mf)->GetPlonInstance()->DefineProperty(
    name, plProperty::SOURCE_FILE, briefDocs, longDocs, chained != 0);
}

// ---- Source-file handles ------------------------------------------------------------------

static void* plCreateSourceFile()
{
  return new plCPluginAPISourceFile;
}

static void* plCreateNewSourceFile(void* mf)
{
  plCPluginAPISourceFile* handle = new plCPluginAPISourceFile;
  // Ties the handle's properties to the running instance before the plug-in can set any, which
  // plCreateSourceFile cannot do for want of a directory.
  handle->Properties.SetPlonInstance(Dir(mf)->GetPlonInstance());
  return handle;
}

static void plDestroySourceFile(void* sf)
{
  // A handle with a real source file belongs to the map and may be given out again by plGetSource,
  // so deleting it would leave a dangling pointer there; for such a handle the call does nothing.
  if (!Handle(sf)->RealSourceFile) {
    delete Handle(sf);
  }
}

static void* plGetSource(void* mf, const char* name)
{
  plSourceFile* real = Dir(mf)->GetSource(name);
  if (!real) {
    return nullptr;
  }
  plCPluginAPISourceFileMap& map = plCPluginAPISourceFileMap::Instance();
  // A second lookup of the same source file returns the handle the map already holds, so repeated
  // calls do not pile up handles.
  if (plCPluginAPISourceFile* known = map.Find(real)) {
    return known;
  }
  auto handle = std::make_unique<plCPluginAPISourceFile>();
  handle->RealSourceFile = real;
  handle->FullPath = real->GetFullPath(nullptr);
  handle->SourceName = plsys::SystemTools::GetFilenameWithoutLastExtension(handle->FullPath);
  handle->SourceExtension = plsys::SystemTools::GetFilenameLastExtension(handle->FullPath);
  return map.Set(real, std::move(handle));
}

static void* plAddSource(void* mf, void* sf)
{
  plCPluginAPISourceFile* given = Handle(sf);
  // The path is empty when no name was set or when plSourceFileSetName found no file for a new
  // handle; there is nothing to register then.
  if (given->FullPath.empty()) {
    return nullptr;
  }
  plSourceFile* real = Dir(mf)->GetOrCreateSource(given->FullPath.c_str());
  // What the plug-in set is added to what the file already had, which is kept.
  for (auto const& property : given->Properties) {
    real->SetProperty(property.first.c_str(), property.second.GetValue());
  }
  for (std::string const& depend : given->Depends) {
    real->AddDepend(depend.c_str());
  }
  // The map gets a handle of its own, filled from the given one. A free-standing handle stays
  // free-standing: later changes to it do not reach the real file, and the plug-in still has to
  // destroy it.
  auto handle = std::make_unique<plCPluginAPISourceFile>();
  handle->RealSourceFile = real;
  handle->FullPath = given->FullPath;
  handle->SourceName = given->SourceName;
  handle->SourceExtension = given->SourceExtension;
  return plCPluginAPISourceFileMap::Instance().Set(real, std::move(handle));
}

static const char* plSourceFileGetSourceName(void* sf)
{
  return Handle(sf)->SourceName.c_str();
}

static const char* plSourceFileGetFullPath(void* sf)
{
  return Handle(sf)->FullPath.c_str();
}

static const char* plSourceFileGetProperty(void* sf, const char* prop)
{
  plCPluginAPISourceFile* handle = Handle(sf);
  if (!prop) {
    return nullptr;
  }
  if (handle->RealSourceFile) {
    return handle->RealSourceFile->GetProperty(prop);
  }
  if (std::strcmp(prop, "LOCATION") == 0) {
    return handle->FullPath.c_str();
  }
  bool chain = false;
  return handle->Properties.GetPropertyValue(prop, plProperty::SOURCE_FILE, chain);
}

static int plSourceFileGetPropertyAsBool(void* sf, const char* prop)
{
  plCPluginAPISourceFile* handle = Handle(sf);
  if (handle->RealSourceFile) {
    return handle->RealSourceFile->GetPropertyAsBool(prop) ? 1 : 0;
  }
  const char* value = plSourceFileGetProperty(sf, prop);
  return value && plSystemTools::IsOn(value) ? 1 : 0;
}

static void plSourceFileSetProperty(void* sf, const char* prop, const char* value)
{
  plCPluginAPISourceFile* handle = Handle(sf);
  if (handle->RealSourceFile) {
    handle->RealSourceFile->SetProperty(prop, value);
    return;
  }
  if (!prop) {
    return;
  }
  // A null value is stored as the text NOTFOUND, so a later read yields that text rather than
  // null.
  handle->Properties.SetProperty(prop, value ? value : "NOTFOUND", plProperty::SOURCE_FILE);
}

static void plSourceFileAddDepend(void* sf, const char* depend)
{
  plCPluginAPISourceFile* handle = Handle(sf);
  if (handle->RealSourceFile) {
    handle->RealSourceFile->AddDepend(depend);
  } else {
    // Kept in the handle until plAddSource copies it to the real file.
    handle->Depends.emplace_back(depend ? depend : "");
  }
}

// The first of the path itself, then with each extension, that exists.
static bool LocateWithExtensions(plCPluginAPISourceFile* handle,
                                 const std::string& path,
                                 int count,
                                 const char** extensions)
{
  // The bare path is not tried here; the caller has done that. For /s/foo with c and cxx the
  // candidates are /s/foo.c and then /s/foo.cxx. The first that exists sets extension and full
  // path; on false the handle is unchanged.
  for (int i = 0; i < count; ++i) {
    std::string candidate = path + "." + extensions[i];
    if (plsys::SystemTools::FileExists(candidate.c_str())) {
      handle->SourceExtension = extensions[i];
      handle->FullPath = candidate;
      return true;
    }
  }
  return false;
}

static void plSourceFileSetName(void* sf,
                                const char* name,
                                const char* dir,
                                int numSourceExtensions,
                                const char** sourceExtensions,
                                int numHeaderExtensions,
                                const char** headerExtensions)
{
  plCPluginAPISourceFile* handle = Handle(sf);
  if (handle->RealSourceFile) {
    return;
  }
  handle->SourceName = name;
  std::string path = plsys::SystemTools::CollapseFullPath(name, dir);
  if (plsys::SystemTools::FileExists(path.c_str())) {
    // For sub/foo.cxx in /s the name becomes sub/foo, the extension cxx and the full path
    // /s/sub/foo.cxx.
    std::string directory = plsys::SystemTools::GetFilenamePath(name);
    handle->SourceName = directory.empty() ? "" : directory + "/";
    handle->SourceName += plsys::SystemTools::GetFilenameWithoutLastExtension(name);
    std::string::size_type dot = path.rfind('.');
    if (dot != std::string::npos) {
      handle->SourceExtension = path.substr(dot + 1);
      std::string::size_type slash = path.rfind('/');
      // A name given as a full path loses its directory: in /s/foo.cxx the slash is at 2 and the
      // dot at 6, so the 3 characters from 3 on give foo.
      if (plsys::SystemTools::FileIsFullPath(name) && slash != std::string::npos) {
        handle->SourceName = path.substr(slash + 1, dot - slash - 1);
      }
    }
    handle->FullPath = path;
    return;
  }
  // Source extensions are tried before header extensions, so foo.cxx wins over foo.h when both
  // exist.
  if (LocateWithExtensions(handle, path, numSourceExtensions, sourceExtensions) ||
      LocateWithExtensions(handle, path, numHeaderExtensions, headerExtensions)) {
    return;
  }
  // FullPath is not set on this way out, so plAddSource returns null for a new handle whose file
  // was not found.
  std::string message = "Cannot find source file \"" + path + "\"\n\nTried extensions";
  for (int i = 0; i < numSourceExtensions; ++i) {
    message += std::string(" .") + sourceExtensions[i];
  }
  for (int i = 0; i < numHeaderExtensions; ++i) {
    message += std::string(" .") + headerExtensions[i];
  }
  plSystemTools::Error(message.c_str());
}

// Names a file without looking for it on disk, so one that is still to be generated is accepted,
// where plSourceFileSetName would report an error. With gen, /b and cxx the full path is
// /b/gen.cxx while SourceName stays gen. Without an extension no dot is added.
static void plSourceFileSetName2(void* sf,
                                 const char* name,
                                 const char* dir,
                                 const char* ext,
                                 int headerFileOnly)
{
  plCPluginAPISourceFile* handle = Handle(sf);
  if (handle->RealSourceFile) {
    return;
  }
  if (headerFileOnly) {
    handle->Properties.SetProperty("HEADER_FILE_ONLY", "1", plProperty::SOURCE_FILE);
  }
  handle->SourceName = name;
  std::string fileName = name;
  if (ext && *ext) {
    fileName += std::string(".") + ext;
  }
  handle->FullPath = plsys::SystemTools::CollapseFullPath(fileName.c_str(), dir);
  plsys::SystemTools::ConvertToUnixSlashes(handle->FullPath);
  handle->SourceExtension = ext ? ext : "";
}

// The entries are matched to the fields of plPluginApiTable by position. Swapping two functions of
// the same signature still compiles but makes plug-ins call the wrong one, so the order must
// follow the structure. The two start-directory functions appear twice because each fills two
// fields.
plPluginApiTable plStaticCAPI = {
  plGetClientData,
  plGetTotalArgumentSize,
  plFreeArguments,
  plSetClientData,
  plSetError,
  plAddCacheDefinition,
  plAddCustomCommand,
  plAddDefineFlag,
  plAddDefinition,
  plAddExecutable,
  plAddLibrary,
  plAddLinkDirectoryForTarget,
  plAddLinkLibraryForTarget,
  plAddUtilityCommand,
  plCommandExists,
  plExecuteCommand,
  plExpandSourceListArguments,
  plExpandVariablesInString,
  plGetCacheMajorVersion,
  plGetCacheMinorVersion,
  plGetStartDirectory,
  plGetStartOutputDirectory,
  plGetDefinition,
  plGetHomeDirectory,
  plGetHomeOutputDirectory,
  plGetMajorVersion,
  plGetMinorVersion,
  plGetProjectName,
  plGetStartDirectory,
  plGetStartOutputDirectory,
  plIsOn,
  plAddSource,
  plCreateSourceFile,
  plDestroySourceFile,
  plGetSource,
  plSourceFileAddDepend,
  plSourceFileGetProperty,
  plSourceFileGetPropertyAsBool,
  plSourceFileGetSourceName,
  plSourceFileGetFullPath,
  plSourceFileSetName,
  plSourceFileSetName2,
  plSourceFileSetProperty,
  plCapitalized,
  plCopyFileIfDifferent,
  plGetFilenameWithoutExtension,
  plGetFilenamePath,
  plRemoveFile,
  plFree,
  plAddCustomCommandToOutput,
  plAddCustomCommandToTarget,
  plDisplayStatus,
  plCreateNewSourceFile,
  DefineSourceFileProperty,
};
}
