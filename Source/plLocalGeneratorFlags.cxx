// plLocalGenerator: the compile flags of a language (language, shared, feature, define,
// architecture and include flags) and the library part of a link line.
#include "plLocalGenerator.h"

#include "hosys/SystemTools.h"
#include "plComputeLinkInformation.h"
#include "plGlobalGenerator.h"
#include "plMakefile.h"
#include "plSystemTools.h"
#include "plTarget.h"

#include <cstdio>
#include <cstring>
#include <ostream>
#include <set>
#include <string>
#include <unordered_set>

// Builds the flag text of a compile line and writes the library part of a link line, both mostly
// from definitions looked up in the directory's Makefile. AppendCompileFlags is the entry for
// compiling: it passes one string through the language, feature, architecture, target, shared and
// include steps, which append to it in that order. The include step gets its list from
// GetIncludeDirectories, which leaves out repeats, and GetIncludeFlags keeps the finished text per
// language. OutputLinkLibraries works apart from this, on the target's link information, and
// writes straight to a stream.
void plLocalGenerator::AppendFlags(std::string& flags, const char* newFlags)
{
  // Null and empty text add nothing, not even a space, so callers hand over the result of
  // GetDefinition unchecked.
  if (newFlags && *newFlags) {
    if (!flags.empty()) {
      flags += " ";
    }
    flags += newFlags;
  }
}

void plLocalGenerator::AddConfigVariableFlags(std::string& flags,
                                              const char* var,
                                              const char* config)
{
  std::string name = var ? var : "";
  // The plain variable goes first and the configuration's own after it: for PLON_C_FLAGS and
  // "Debug" this reads PLON_C_FLAGS, then PLON_C_FLAGS_DEBUG. Without a configuration the plain
  // one is all that is read.
  this->AppendFlags(flags, this->Makefile->GetDefinition(name));
  if (config && *config) {
    name += "_";
    name += plsys::SystemTools::UpperCase(config);
    this->AppendFlags(flags, this->Makefile->GetDefinition(name));
  }
}

void plLocalGenerator::AddLanguageFlags(std::string& flags, const char* lang, const char* config)
{
  std::string var = "PLON_";
  var += lang ? lang : "";
  var += "_FLAGS";
  this->AddConfigVariableFlags(flags, var.c_str(), config);
}

void plLocalGenerator::AddSharedFlags(std::string& flags, const char* lang, bool shared)
{
  // Callers pass their shared setting through unchecked; a target that is not shared leaves the
  // string as it was.
  if (!shared) {
    return;
  }
  std::string var = "PLON_SHARED_LIBRARY_";
  var += lang ? lang : "";
  var += "_FLAGS";
  this->AppendFlags(flags, this->Makefile->GetDefinition(var));
}

void plLocalGenerator::AppendFeatureOptions(std::string& flags,
                                            const char* lang,
                                            const char* feature)
{
  std::string var = "PLON_";
  var += lang ? lang : "";
  var += "_COMPILE_OPTIONS_";
  var += feature ? feature : "";
  const char* value = this->Makefile->GetDefinition(var);
  // An unset variable means the feature has no options for this language, which is not reported.
  if (!value) {
    return;
  }
  std::vector<std::string> options;
  plSystemTools::ExpandListArgument(value, options);
  for (std::string const& option : options) {
    // The list is split before escaping, so an option that holds a space stays one shell word
    // instead of the whole list becoming one.
    this->AppendFlags(flags, this->EscapeForShell(option.c_str()).c_str());
  }
}

void plLocalGenerator::AppendDefines(std::string& defines,
                                     const char* definesList,
                                     const char* lang)
{
  if (!definesList) {
    return;
  }
  std::vector<std::string> list;
  plSystemTools::ExpandListArgument(definesList, list);
  if (list.empty()) {
    return;
  }

  // The fallback when no language is given, or when its define flag is unset or empty.
  std::string defineFlag = "-D";
  if (lang) {
    std::string var = "PLON_";
    var += lang;
    var += "_DEFINE_FLAG";
    const char* df = this->Makefile->GetDefinition(var);
    if (df && *df) {
      defineFlag = df;
    }
  }

  // The separator turns into a space only once a definition has been written, so a rejected first
  // entry leaves no leading space in an empty string.
  const char* sep = defines.empty() ? "" : " ";
  for (std::string const& define : list) {
    if (!this->CheckDefinition(define)) {
      continue;
    }
    defines += sep;
    sep = " ";
    defines += defineFlag;
    // Only the value is quoted, so the name stays a name and the value one shell word: a make
    // reference in it is quoted too, or what make puts there could split it or run commands.
    std::string::size_type eq = define.find('=');
    // The first '=' splits the entry: "A=b=c" has the name A and the value "b=c". For an entry
    // without one, eq is npos and the append copies the whole text, so "FOO" gives "-DFOO".
    defines.append(define, 0, eq);
    if (eq != std::string::npos) {
      defines += "=";
      defines += this->EscapeForShell(define.c_str() + eq + 1);
    }
  }
}

void plLocalGenerator::AddArchitectureFlags(std::string& flags,
                                            plTarget* target,
                                            const char* lang,
                                            const char* config)
{
  if (!this->Makefile->IsOn("APPLE")) {
    return;
  }
  std::vector<std::string> archs;
  // The target is used without a null check, so callers must pass a real one when APPLE is on.
  target->GetAppleArchs(config, archs);
  const char* sysroot = this->Makefile->GetDefinition("PLON_OSX_SYSROOT");
  const char* sysrootDefault = this->Makefile->GetDefinition("PLON_OSX_SYSROOT_DEFAULT");
  const char* deploymentTarget = this->Makefile->GetDefinition("PLON_OSX_DEPLOYMENT_TARGET");
  std::string const language = lang ? lang : "";
  bool const hasIsysroot = this->Makefile->IsOn("PLON_" + language + "_HAS_ISYSROOT");
  const char* deploymentTargetFlag =
    this->Makefile->GetDefinition("PLON_" + language + "_OSX_DEPLOYMENT_TARGET_FLAG");

  bool flagsUsed = false;
  // Architecture flags need a sysroot and a language whose name starts with C or F, such as C, CXX
  // or Fortran. An empty first entry counts as no architectures at all.
  if (!archs.empty() && sysroot && lang && (lang[0] == 'C' || lang[0] == 'F') &&
      !archs[0].empty()) {
    for (std::string const& arch : archs) {
      flags += " -arch ";
      flags += arch;
    }
    if (hasIsysroot) {
      flags += " -isysroot ";
      flags += sysroot;
    }
    // Keeps the next block from writing -isysroot a second time.
    flagsUsed = true;
  }
  // Without architecture flags the sysroot is named only if it differs from the default. The null
  // tests must stay in front of strcmp, which cannot take a null pointer.
  if (!flagsUsed && sysroot && sysrootDefault && strcmp(sysroot, sysrootDefault) != 0 &&
      hasIsysroot) {
    flags += " -isysroot ";
    flags += sysroot;
  }
  if (deploymentTargetFlag && *deploymentTargetFlag && deploymentTarget && *deploymentTarget) {
    flags += " ";
    // Flag and version are joined without a space, so the flag's text has to bring its own
    // separator: "-min=" and "10.9" give "-min=10.9".
    flags += deploymentTargetFlag;
    flags += deploymentTarget;
  }
}

// The order of the calls is part of the result: compilers commonly let the later of two
// conflicting options win, so target flags placed after the language flags can override them.
// Moving a call can change what a build does.
void plLocalGenerator::AppendCompileFlags(std::string& flags, CompileFlagsRequest const& request)
{
  const char* lang = request.Language;
  this->AddLanguageFlags(flags, lang, request.Config);
  if (request.Interprocedural) {
    this->AppendFeatureOptions(flags, lang, "IPO");
  }
  this->AddArchitectureFlags(flags, request.Target, lang, request.Config);
  this->AppendFlags(flags, request.TargetFlags.c_str());
  this->AddSharedFlags(flags, lang, request.Shared);
  if (request.Includes) {
    // The pointer leads into the per-language cache; its text is copied into flags at once.
    this->AppendFlags(flags, this->GetIncludeFlags(lang));
  }
}

// Whether `dir` is `top` or lies below it.
static bool plLocalGeneratorInTree(std::string const& dir, const char* top)
{
  return plsys::SystemTools::ComparePath(dir.c_str(), top) ||
    plsys::SystemTools::IsSubDirectory(dir.c_str(), top);
}

// Appends to dirs without clearing it: first the current binary and source directories if wanted,
// then the project's list in its own order or with in-tree directories moved forward.
void plLocalGenerator::GetIncludeDirectories(std::vector<std::string>& dirs, const char* lang)
{
  plMakefile* mf = this->Makefile;
  bool includeBinaryDir = false;
  bool includeSourceDir = false;
  if (mf->IsOn("PLON_INCLUDE_CURRENT_DIR")) {
    includeBinaryDir = true;
    includeSourceDir = true;
  }
  if (this->NeedBackwardsCompatibility(1, 9)) {
    includeSourceDir = true;
  }
  // Projects of that library's old releases relied on their source directory being searched.
  if (mf->GetDefinition("ZGL_SOURCE_DIR")) {
    const char* majorText = mf->GetDefinition("ZGL_MAJOR_VERSION");
    const char* minorText = mf->GetDefinition("ZGL_MINOR_VERSION");
    int major = 0;
    int minor = 0;
    // A missing number counts as 4, so with both unset the version is taken as 4.4 and qualifies,
    // while 4.5 does not. Text that does not start with a number fails the scan and adds nothing.
    if (sscanf(majorText ? majorText : "4", "%d", &major) == 1 &&
        sscanf(minorText ? minorText : "4", "%d", &minor) == 1 && major == 4 && minor <= 4) {
      includeSourceDir = true;
    }
  }

  // Shared by all the steps below, so a directory added by one is skipped by the next.
  std::set<std::string> emitted;
  if (includeBinaryDir) {
    dirs.push_back(mf->GetStartOutputDirectory());
    emitted.insert(mf->GetStartOutputDirectory());
  }
  // When building inside the source tree both directories can be the same text; the failed insert
  // then keeps it from being listed twice. These two directories do not pass through the filter in
  // emit.
  if (includeSourceDir && emitted.insert(mf->GetStartDirectory()).second) {
    dirs.push_back(mf->GetStartDirectory());
  }

  // The compiler's own directories are never emitted, however either side spells them
  // (/usr/./include, //usr/include, a link to one, a prefix/../include of a package's
  // configuration file): -isystem for one of them breaks the #include_next of the C++
  // library's headers.  The project's spelling stays in the flags.
  const char* base = mf->GetStartDirectory();
  plGlobalGenerator* gg = this->GlobalGenerator;
  plDirectoryIdentityCache& identities = gg->GetDirectoryIdentities();
  std::string implicitVar = "PLON_";
  implicitVar += lang ? lang : "";
  implicitVar += "_IMPLICIT_INCLUDE_DIRECTORIES";
  std::unordered_set<std::string> implicitTexts;
  std::unordered_set<std::string> implicitIdentities;
  // If the variable is unset both sets stay empty and emit filters nothing but repeats.
  if (const char* implicitDirs = mf->GetDefinition(implicitVar)) {
    std::vector<std::string> implicitList;
    plSystemTools::ExpandListArgument(implicitDirs, implicitList);
    for (std::string const& dir : implicitList) {
      // Both sides are looked up against the same base, so a relative spelling in either list
      // means the same directory.
      plDirectoryIdentityCache::Entry const& entry = identities.Lookup(dir, base);
      implicitTexts.insert(entry.Text);
      implicitIdentities.insert(entry.Identity);
    }
  }
  // A text is looked at once: a compiler's directory counts as handled too.
  auto emit = [&](std::string const& dir) {
    if (!emitted.insert(dir).second) {
      return;
    }
    plDirectoryIdentityCache::Entry const& entry = identities.Lookup(dir, base);
    // The text is compared first. A match there drops the directory without a note; one that
    // differs in text but shares an identity is dropped as well, and the dependence on the disk is
    // recorded.
    if (!implicitTexts.count(entry.Text)) {
      if (!implicitIdentities.count(entry.Identity)) {
        dirs.push_back(dir);
        return;
      }
      // Only the disk tells that this spelling names a compiler's directory.
      gg->NoteDiskDependence();
    }
  };

  std::vector<std::string> const& includes = mf->GetIncludeDirectories();
  // In-tree directories go first here, and the full pass below skips them through emitted. With
  // /proj as the source top, the list "/opt/x, /proj/inc" comes out as "/proj/inc, /opt/x".
  if (mf->IsOn("PLON_INCLUDE_DIRECTORIES_PROJECT_BEFORE")) {
    const char* topSource = mf->GetHomeDirectory();
    const char* topBinary = mf->GetHomeOutputDirectory();
    for (std::string const& dir : includes) {
      if (plLocalGeneratorInTree(dir, topSource) || plLocalGeneratorInTree(dir, topBinary)) {
        emit(dir);
      }
    }
  }
  for (std::string const& dir : includes) {
    emit(dir);
  }
}

const char* plLocalGenerator::GetIncludeFlags(const char* lang)
{
  if (!lang) {
    return "";
  }
  // The text is built once per language. Include directories or define flags changed after the
  // first call do not show in later results.
  auto cached = this->IncludeFlagsByLanguage.find(lang);
  if (cached != this->IncludeFlagsByLanguage.end()) {
    return cached->second.c_str();
  }

  plMakefile* mf = this->Makefile;
  std::vector<std::string> includes;
  this->GetIncludeDirectories(includes, lang);

  std::string const language = lang;
  std::string const includeFlag = mf->GetSafeDefinition("PLON_INCLUDE_FLAG_" + language);
  const char* sepValue = mf->GetDefinition("PLON_INCLUDE_FLAG_SEP_" + language);
  // Without a separator the flag precedes every directory; with one (a class path) the flag
  // is written once and the directories are joined by it.
  bool const repeatFlag = !sepValue;
  std::string const sep = sepValue ? sepValue : " ";
  bool const quotePaths = mf->GetDefinition("PLON_QUOTE_INCLUDE_PATHS") != nullptr;
  // A joined list has one flag in front of all its directories, so it cannot mark single ones as
  // system directories; the system flag is therefore read only when the flag is repeated.
  const char* sysIncludeFlag =
    repeatFlag ? mf->GetDefinition("PLON_INCLUDE_SYSTEM_FLAG_" + language) : nullptr;
  bool const apple = mf->IsOn("APPLE");

  std::string flags;
  bool flagUsed = false;
  std::set<std::string> emittedFrameworks;
  for (std::string const& dir : includes) {
    if (apple && plSystemTools::IsPathToFramework(dir.c_str())) {
      // A framework is found through the directory that holds it: /L/A.framework and
      // /L/B.framework both lead to /L, and the set lets one -F be written for the two.
      std::string frameworkDir = plsys::SystemTools::CollapseFullPath((dir + "/../").c_str());
      if (emittedFrameworks.insert(frameworkDir).second) {
        flags += "-F";
        flags += this->Convert(frameworkDir.c_str(), ROOT_START_OUTPUT, FORMAT_SHELL, true);
        flags += " ";
      }
      continue;
    }
    // With "-I" and no separator, a and b give "-Ia -Ib ". With "-classpath " and ":" they give
    // "-classpath a:b:", whose last colon is replaced after the loop.
    if (!flagUsed || repeatFlag) {
      if (sysIncludeFlag && mf->IsSystemIncludeDirectory(dir.c_str())) {
        flags += sysIncludeFlag;
      } else {
        flags += includeFlag;
      }
      flagUsed = true;
    }
    std::string path = this->ConvertToOutputForExisting(dir.c_str(), ROOT_START_OUTPUT);
    // A path that already starts with a quote was quoted by the shell conversion and must not be
    // wrapped again.
    if (quotePaths && !path.empty() && path[0] != '"') {
      flags += "\"";
      flags += path;
      flags += "\"";
    } else {
      flags += path;
    }
    flags += sep;
  }
  // A class-path separator does not end the list.
  if (!sep.empty() && sep[0] != ' ' && !flags.empty() && flags.back() == sep[0]) {
    // Turning it into a space also keeps the define flags appended next from running into the last
    // directory.
    flags.back() = ' ';
  }
  flags += mf->GetDefineFlags();

  return (this->IncludeFlagsByLanguage[lang] = flags).c_str();
}

void plLocalGenerator::OutputLinkLibraries(std::ostream& fout, plTarget& tgt, bool relink)
{
  const char* config = this->Makefile->GetDefinition("PLON_BUILD_TYPE");
  plComputeLinkInformation* cli = tgt.GetLinkInformation(config);
  // Without link information nothing is written, not even the standard libraries.
  if (!cli) {
    return;
  }
  std::string const libPathFlag = this->Makefile->GetRequiredDefinition("PLON_LIBRARY_PATH_FLAG");
  std::string const libPathTerminator =
    this->Makefile->GetSafeDefinition("PLON_LIBRARY_PATH_TERMINATOR");
  std::string const linkLanguage = cli->GetLinkLanguage() ? cli->GetLinkLanguage() : "";

  std::string linkLibs;
  if (tgt.GetType() == plTarget::EXECUTABLE) {
    linkLibs =
      this->Makefile->GetSafeDefinition("PLON_SHARED_LIBRARY_LINK_" + linkLanguage + "_FLAGS");
    linkLibs += " ";
  }
  for (std::string const& dir : cli->GetFrameworkPaths()) {
    linkLibs += "-F";
    // ROOT_NONE leaves the path as given, whereas the library directories below may become
    // relative to the build directory.
    linkLibs += this->Convert(dir.c_str(), ROOT_NONE, FORMAT_SHELL, false);
    linkLibs += " ";
  }
  for (std::string const& dir : cli->GetDirectories()) {
    linkLibs += libPathFlag;
    linkLibs += this->ConvertToOutputForExisting(dir.c_str(), ROOT_START_OUTPUT);
    linkLibs += libPathTerminator;
    linkLibs += " ";
  }
  for (plComputeLinkInformation::Item const& item : cli->GetItems()) {
    // Paths are converted and escaped for the shell; other items, such as "-lm", go out exactly as
    // they are.
    linkLibs += item.IsPath ? this->ConvertToLinkReference(item.Value) : item.Value;
    linkLibs += " ";
  }
  fout << linkLibs;

  std::string const& runtimeFlag = cli->GetRuntimeFlag();
  // No separator means the linker takes one directory per flag: "-R" with /a and /b gives "-R/a
  // -R/b ". Otherwise the flag is written once in front of a single string, and left out if that
  // string is empty.
  if (cli->GetRuntimeSep().empty()) {
    std::vector<std::string> runtimeDirs;
    cli->GetRPath(runtimeDirs, relink);
    std::string rpath;
    for (std::string const& dir : runtimeDirs) {
      rpath += runtimeFlag;
      rpath += this->Convert(dir.c_str(), ROOT_NONE, FORMAT_SHELL, false);
      rpath += " ";
    }
    fout << rpath;
  } else {
    std::string rpath = cli->GetRPathString(relink);
    if (!rpath.empty()) {
      fout << runtimeFlag << this->EscapeForShell(rpath.c_str(), true) << " ";
    }
  }

  std::string const rpathLink = cli->GetRPathLinkString();
  if (!cli->GetRPathLinkFlag().empty() && !rpathLink.empty()) {
    fout << cli->GetRPathLinkFlag() << this->EscapeForShell(rpathLink.c_str(), true) << " ";
  }

  if (const char* stdLibs =
        this->Makefile->GetDefinition("PLON_" + linkLanguage + "_STANDARD_LIBRARIES")) {
    // Written last, after the target's own libraries, because many linkers resolve symbols from
    // left to right.
    fout << stdLibs << " ";
  }
}
