// The language half of plGlobalGenerator: enabling languages through the module scripts and
// the tables (extensions, object extensions, linker preferences) that the enabling fills.
#include "plGlobalGenerator.h"

#include "hosys/SystemTools.h"
#include "plMakefile.h"
#include "plSourceFile.h"
#include "plSystemTools.h"
#include "plVersion.h"
#include "plon.h"

#include <cstdio>
#include <map>

namespace {

const char* const NoModuleFile = "Could not find plon module file:";

// Reads a stored file or a module found by full path into the asking directory; reports the
// path when it cannot be read.
void ReadRequiredFile(plMakefile* mf, std::string const& path)
{
  // Failure is reported but not returned, so callers carry on with whatever definitions they have.
  if (!mf->ReadListFile(nullptr, path.c_str())) {
    plSystemTools::Error(NoModuleFile, path.c_str());
  }
}

// Reads a module of the modules directory by file name.
void ReadModule(plMakefile* mf, std::string const& name)
{
  std::string path = mf->GetModulesFile(name.c_str());
  // Returning here avoids a second message about an empty path; the file name is reported because
  // no path is known.
  if (path.empty()) {
    plSystemTools::Error(NoModuleFile, name.c_str());
    return;
  }
  ReadRequiredFile(mf, path);
}

// Whether the cache was written by a program of this major and minor version, whose stored
// compiler files can be trusted.
bool CacheFromThisVersion(plMakefile* mf)
{
  // The patch level is not compared. A cache written by 2.4 does not match a program of version
  // 2.6, so EnableLanguage determines the compiler again instead of loading the stored file.
  return mf->GetCacheMajorVersion() == plVersion::GetMajorVersion() &&
    mf->GetCacheMinorVersion() == plVersion::GetMinorVersion();
}

} // namespace

// Works in two passes over the languages, with the system information read between them. The first
// pass loads or determines each compiler and sets the enabled flag; the second reads the language
// information, fills the tables and tests new compilers. needTest and needMaps carry the decisions
// of the first pass into the second.
void plGlobalGenerator::EnableLanguage(std::vector<std::string> const& languages,
                                       plMakefile* mf,
                                       bool /*optional*/)
{
  if (languages.empty()) {
    plSystemTools::Error("EnableLanguage must have a lang specified!");
    plSystemTools::SetFatalErrorOccured();
    return;
  }

  // OuterMakefile is set by EnableLanguagesFromGenerator, so this applies to test projects. They
  // may use just the languages the outer run had made ready, and the message goes to the outer
  // makefile, where the user's project is being configured.
  if (this->OuterMakefile) {
    for (std::string const& lang : languages) {
      if (lang == "NONE") {
        this->SetLanguageEnabled("NONE", mf);
      } else if (!this->LanguagesReadyForTryCompile.count(lang)) {
        this->OuterMakefile->IssueMessage(
          plon::FATAL_ERROR, "The test project needs language " + lang + " which is not enabled.");
        plSystemTools::SetFatalErrorOccured();
        return;
      }
    }
  }

  // The try-compiles from here on test the compilers, whose answers are no check answers.
  bool const outerEnabling = this->EnablingLanguage;
  this->EnablingLanguage = true;
  mf->AddDefinition("RUN_CONFIGURE", true);
  // A test project has ConfiguredFilesPath set and therefore reads the compiler files of the outer
  // run. Otherwise a build tree "/b" gives "/b/PlonFiles", with C stored in
  // "/b/PlonFiles/PlonCCompiler.plon".
  std::string rootBin = this->ConfiguredFilesPath.empty()
    ? std::string(mf->GetHomeOutputDirectory()) + "/PlonFiles"
    : this->ConfiguredFilesPath;
  mf->AddDefinition("PLON_PLATFORM_ROOT_BIN", rootBin.c_str());

  // This has to come before the compiler tests, because TryCompile takes PLON_MAKE_PROGRAM from
  // the cache and gives up without it.
  this->FindMakeProgram(mf);

  std::string systemFile = rootBin + "/PlonSystem.plon";
  if (!mf->GetDefinition("PLON_SYSTEM_LOADED") &&
      plsys::SystemTools::FileExists(systemFile.c_str())) {
    ReadRequiredFile(mf, systemFile);
  }
  // Reached when no stored file supplied the system. The module has to leave its result in
  // systemFile, which is read straight afterwards and reported if it cannot be read.
  if (!mf->GetDefinition("PLON_SYSTEM")) {
    ReadModule(mf, "PlonDetermineSystem.plon");
    ReadRequiredFile(mf, systemFile);
  }

  plon* pl = this->PlonInstance;
  bool inTryCompile = pl && pl->GetIsInTryCompile();
  // A language that was already enabled gets no entry here, and the lookup in the second pass then
  // yields false, so its compiler is not tested again.
  std::map<std::string, bool> needTest;
  std::map<std::string, bool> needMaps;

  for (std::string const& lang : languages) {
    needMaps[lang] = false;
    if (lang == "NONE") {
      this->SetLanguageEnabled("NONE", mf);
      continue;
    }
    std::string compilerFile = rootBin + "/Plon" + lang + "Compiler.plon";
    // A test project takes the stored file whatever version the cache has, since the outer run has
    // already settled on it. The LOADED definition keeps the file from being read twice into one
    // makefile.
    if ((inTryCompile || CacheFromThisVersion(mf)) &&
        !mf->GetDefinition("PLON_" + lang + "_COMPILER_LOADED") &&
        plsys::SystemTools::FileExists(compilerFile.c_str())) {
      ReadRequiredFile(mf, compilerFile);
      needTest[lang] = false;
      // Just the flag is set now. The tables wait for the second pass because they depend on
      // definitions that the language information module may still set, and SetLanguageEnabledMaps
      // does its work once per language.
      this->SetLanguageEnabledFlag(lang, mf);
      needMaps[lang] = true;
    }
    // True for a language loaded just above as well as for one enabled by an earlier call or
    // copied from the outer generator.
    if (this->GetLanguageEnabled(lang)) {
      continue;
    }
    if (inTryCompile) {
      plSystemTools::Error("This should not have happen. "
                           "If you see this message, you are probably using a "
                           "broken PlonLists.txt file or a problematic release of "
                           "Plon");
    }
    // A compiler named by a relative path is found from here, as a shell would.
    mf->AddDefinition("_plon_working_directory",
                      plsys::SystemTools::GetCurrentWorkingDirectory().c_str());
    ReadModule(mf, "PlonDetermine" + lang + "Compiler.plon");
    // The definition is meant for the determining module alone and is gone before later scripts
    // run.
    mf->RemoveDefinition("_plon_working_directory");
    needTest[lang] = true;
    if (!mf->GetDefinition("PLON_GENERATOR_NO_COMPILER_ENV")) {
      // Try-compiles and the build tool started later see the chosen compiler.
      const char* envVar = mf->GetRequiredDefinition("PLON_" + lang + "_COMPILER_ENV_VAR");
      const char* compiler = mf->GetRequiredDefinition("PLON_" + lang + "_COMPILER");
      if (envVar && compiler) {
        // If the variable name is "CC" and the compiler "/usr/bin/cc", the environment receives
        // "CC=/usr/bin/cc".
        std::string env = std::string(envVar) + "=" + compiler;
        plsys::SystemTools::PutEnv(env.c_str());
      }
    }
    // The determining module must have written this file by now; its contents are read back in the
    // same way as the system file.
    ReadRequiredFile(mf, compilerFile);
    this->SetLanguageEnabledFlag(lang, mf);
    needMaps[lang] = true;
  }

  // Read once per makefile, after the compilers are known and before the information modules of
  // the languages.
  if (!mf->GetDefinition("PLON_SYSTEM_SPECIFIC_INFORMATION_LOADED")) {
    ReadModule(mf, "PlonSystemSpecificInformation.plon");
  }

  for (std::string const& lang : languages) {
    if (lang == "NONE") {
      this->SetLanguageEnabled("NONE", mf);
      continue;
    }
    if (!mf->GetDefinition("PLON_" + lang + "_INFORMATION_LOADED")) {
      std::string name = "Plon" + lang + "Information.plon";
      std::string path = mf->GetModulesFile(name.c_str());
      if (path.empty()) {
        plSystemTools::Error(NoModuleFile, name.c_str());
      } else if (!mf->ReadListFile(nullptr, path.c_str())) {
        plSystemTools::Error("Could not process plon module file:", path.c_str());
      }
    }
    // The information module has been read by now, so the linker preference and the extensions
    // have their final values.
    if (needMaps[lang]) {
      this->SetLanguageEnabledMaps(lang, mf);
    }
    // This must precede the compiler test below: the test project copies this set and its own
    // EnableLanguage stops with a fatal error for a language that is not in it.
    this->LanguagesReadyForTryCompile.insert(lang);

    std::string compilerFile = rootBin + "/Plon" + lang + "Compiler.plon";
    // Without a compiler the stored file is of no use; removing it makes the next configure
    // determine the compiler again.
    if (!mf->IsSet("PLON_" + lang + "_COMPILER")) {
      plsys::SystemTools::RemoveFile(compilerFile.c_str());
      this->CompilerFailed = true;
      continue;
    }
    // Compilers determined in this call are tested, those from a stored file are not. A test
    // project skips the step, as it would otherwise start another test project for the same
    // compiler.
    if (needTest[lang] && !inTryCompile) {
      ReadModule(mf, "PlonTest" + lang + "Compiler.plon");
    }
    // Read after the test module so that a result it has just set is seen.
    bool works = mf->IsOn("PLON_" + lang + "_COMPILER_WORKS");
    if (!works && !inTryCompile) {
      // The next configure determines the compiler again.  A try-compile driver never has
      // the outer run's test result and must not delete the file the outer run still reads.
      plsys::SystemTools::RemoveFile(compilerFile.c_str());
      this->CompilerFailed = true;
    } else if (works && mf->NeedBackwardsCompatibility(1, 4, 255)) {
      if (lang == "C") {
        ReadModule(mf, "PlonBackwardCompatibilityC.plon");
      } else if (lang == "CXX") {
        ReadModule(mf, "PlonBackwardCompatibilityCXX.plon");
      }
    }
  }

  // A project name holding "/" would reach outside the modules directory.
  const char* root = mf->GetDefinition("PLON_ROOT");
  const char* project = mf->GetDefinition("PROJECT_NAME");
  if (root && project && !std::string(project).empty() &&
      std::string(project).find('/') == std::string::npos) {
    // For root "/r" and project "Foo" this is "/r/Modules/FooCompatibility.plon". The file is
    // optional, so its absence is not reported.
    std::string compat = std::string(root) + "/Modules/" + project + "Compatibility.plon";
    if (plsys::SystemTools::FileExists(compat.c_str())) {
      mf->ReadListFile(nullptr, compat.c_str());
    }
  }
  // The early returns all lie before the flag is set, so a normal run that set it passes through
  // here.
  this->EnablingLanguage = outerEnabling;
}

// Names that arrive while EnableLanguage is running are dropped, which keeps the results of
// compiler tests out of CheckAnswers.
void plGlobalGenerator::AddCheckAnswer(std::string const& name)
{
  if (!this->EnablingLanguage) {
    this->CheckAnswers.insert(name);
  }
}

// Makes sure PLON_MAKE_PROGRAM names a program, adjusts its path where needed and records the
// outcome as PLON_BUILD_TOOL. A value that is already set skips the search but still goes through
// the adjustments.
void plGlobalGenerator::FindMakeProgram(plMakefile* mf)
{
  if (this->FindMakeProgramFile.empty()) {
    plSystemTools::Error(
      "Generator implementation error, all generators must specify this->FindMakeProgramFile");
  }
  // Evaluated afresh at each call, since the module read in between may set the definition. An off
  // value counts as missing, like an unset one.
  auto missing = [mf]() {
    const char* make = mf->GetDefinition("PLON_MAKE_PROGRAM");
    return !make || plSystemTools::IsOff(make);
  };
  if (missing() && !this->FindMakeProgramFile.empty()) {
    std::string path = mf->GetModulesFile(this->FindMakeProgramFile.c_str());
    if (!path.empty()) {
      mf->ReadListFile(nullptr, path.c_str());
    }
  }
  // Still missing after the search, so this is fatal and PLON_BUILD_TOOL is left untouched.
  if (missing()) {
    std::string err = "Plon was unable to find a build program corresponding to \"";
    err += this->GetName();
    err += "\".  PLON_MAKE_PROGRAM is not set.  You probably need to select a different "
           "build tool.";
    plSystemTools::Error(err.c_str());
    plSystemTools::SetFatalErrorOccured();
    return;
  }
  std::string makeProgram = mf->GetRequiredDefinition("PLON_MAKE_PROGRAM");
  if (makeProgram.find(' ') != std::string::npos) {
    std::string dir;
    std::string file;
    plsys::SystemTools::SplitProgramPath(makeProgram.c_str(), dir, file);
    std::string shortDir;
    // The short form applies to the directory alone and the file name is kept. "C:/Program
    // Files/x/make.exe" may become "C:/PROGRA~1/x/make.exe". Where no short path can be had, the
    // directory stays as it was, spaces included.
    if (!plsys::SystemTools::GetShortPath(dir.c_str(), shortDir)) {
      shortDir = dir;
    }
    makeProgram = shortDir + "/" + file;
    mf->AddCacheDefinition(
      "PLON_MAKE_PROGRAM", makeProgram.c_str(), "make program", plCacheManager::FILEPATH);
  }
  // The tool is replaced by the wrapper in the directory of PLON_COMMAND: "/usr/bin/plon" leads to
  // "/usr/bin/plonxbuild". That name does not contain "xcodebuild", so a later configure normally
  // leaves the cached value alone.
  if (makeProgram.find("xcodebuild") != std::string::npos) {
    std::string dir = plsys::SystemTools::GetFilenamePath(mf->GetSafeDefinition("PLON_COMMAND"));
    std::string wrapper = dir + "/plonxbuild";
    mf->AddCacheDefinition(
      "PLON_MAKE_PROGRAM", wrapper.c_str(), "make program", plCacheManager::FILEPATH);
    makeProgram = wrapper;
  }
  // Set here, not by the find module, which a make program given by the user skips.
  mf->AddCacheDefinition("PLON_BUILD_TOOL",
                         makeProgram.c_str(),
                         "What is the target build tool plon is generating for.",
                         plCacheManager::INTERNAL);
}

// Prepares this generator for a test project by copying what gen already knows about languages,
// which spares the test from determining compilers again. The tables are copies, so later changes
// in gen do not arrive here. mf is kept as a plain pointer for EnableLanguage and has to stay
// alive until then.
void plGlobalGenerator::EnableLanguagesFromGenerator(plGlobalGenerator* gen, plMakefile* mf)
{
  this->SetConfiguredFilesPath(gen);
  this->OuterMakefile = mf;
  // An outer run without a build tool hands on an empty one: TryCompile reports it.
  const char* make = gen->GetPlonInstance()->GetCacheDefinition("PLON_MAKE_PROGRAM");
  this->GetPlonInstance()->AddCacheEntry(
    "PLON_MAKE_PROGRAM", make ? make : "", "make program", plCacheManager::FILEPATH);
  this->EnabledLanguages = gen->EnabledLanguages;
  this->LanguagesReadyForTryCompile = gen->LanguagesReadyForTryCompile;
  this->ExtensionToLanguage = gen->ExtensionToLanguage;
  this->IgnoredExtensions = gen->IgnoredExtensions;
  this->LanguageToOutputExtension = gen->LanguageToOutputExtension;
  // The copied preferences also make SetLanguageEnabledMaps return at once for these languages.
  this->LanguageToLinkerPreference = gen->LanguageToLinkerPreference;
  this->OutputExtensions = gen->OutputExtensions;
}

void plGlobalGenerator::SetConfiguredFilesPath(plGlobalGenerator* gen)
{
  // A generator that is itself set up for a test hands on the path it was given, so nested tests
  // still use the files of the outermost run.
  if (!gen->ConfiguredFilesPath.empty()) {
    this->ConfiguredFilesPath = gen->ConfiguredFilesPath;
  } else {
    this->ConfiguredFilesPath = gen->PlonInstance->GetHomeOutputDirectory();
    this->ConfiguredFilesPath += "/PlonFiles";
  }
}

bool plGlobalGenerator::GetLanguageEnabled(const std::string& lang) const
{
  return this->EnabledLanguages.count(lang) != 0;
}

// Does both halves in one step, which suits "NONE"; EnableLanguage calls them separately for real
// languages because modules must be read in between.
void plGlobalGenerator::SetLanguageEnabled(const std::string& lang, plMakefile* mf)
{
  this->SetLanguageEnabledFlag(lang, mf);
  this->SetLanguageEnabledMaps(lang, mf);
}

// Extensions defined so far are registered along with the flag; SetLanguageEnabledMaps repeats
// this once more definitions may exist.
void plGlobalGenerator::SetLanguageEnabledFlag(const std::string& lang, plMakefile* mf)
{
  this->EnabledLanguages.insert(lang);
  this->FillExtensionToLanguageMap(lang, mf);
}

// The extension and linker tables stay filled. A language enabled again later therefore keeps its
// earlier linker preference.
void plGlobalGenerator::ClearEnabledLanguages()
{
  this->EnabledLanguages.clear();
}

// Appends to lang without clearing it, and "NONE" is included if it was enabled.
void plGlobalGenerator::GetEnabledLanguages(std::vector<std::string>& lang) const
{
  lang.insert(lang.end(), this->EnabledLanguages.begin(), this->EnabledLanguages.end());
}

void plGlobalGenerator::SetLanguageEnabledMaps(const std::string& lang, plMakefile* mf)
{
  // An entry in this table marks the language as done, which is why a preference is stored below
  // even when the variable is unset.
  if (this->LanguageToLinkerPreference.count(lang)) {
    return;
  }
  std::string var = "PLON_" + lang + "_LINKER_PREFERENCE";
  int preference = 0;
  if (const char* value = mf->GetDefinition(var)) {
    // A leading number is enough: "30" gives 30. Text without one is judged by its first letter,
    // and an empty value gives 0.
    if (sscanf(value, "%d", &preference) != 1) {
      // An old spelling: "Preferred" stands for a high preference.
      preference = value[0] == 'P' ? 100 : 0;
    }
  }
  if (preference < 0) {
    std::string msg = var + " is negative, adjusting it to 0";
    plSystemTools::Message(msg.c_str(), "Warning");
    preference = 0;
  }
  this->LanguageToLinkerPreference[lang] = preference;

  if (const char* ext = mf->GetDefinition("PLON_" + lang + "_OUTPUT_EXTENSION")) {
    std::string outputExtension = ext;
    this->LanguageToOutputExtension[lang] = outputExtension;
    // The extension is entered with and without its dot, ".o" and "o", so
    // GetLanguageOutputExtension finds either spelling and returns it in the same form.
    this->OutputExtensions[outputExtension] = outputExtension;
    if (!outputExtension.empty() && outputExtension[0] == '.') {
      std::string bare = outputExtension.substr(1);
      this->OutputExtensions[bare] = bare;
    }
  }

  this->FillExtensionToLanguageMap(lang, mf);

  std::vector<std::string> ignored;
  plSystemTools::ExpandListArgument(mf->GetSafeDefinition("PLON_" + lang + "_IGNORE_EXTENSIONS"),
                                    ignored);
  for (std::string const& ext : ignored) {
    this->IgnoredExtensions[ext] = true;
  }
}

// An unknown language gives 0, the same as one whose preference was not set.
int plGlobalGenerator::GetLinkerPreference(const std::string& lang) const
{
  auto i = this->LanguageToLinkerPreference.find(lang);
  return i == this->LanguageToLinkerPreference.end() ? 0 : i->second;
}

void plGlobalGenerator::FillExtensionToLanguageMap(const std::string& lang, plMakefile* mf)
{
  std::vector<std::string> extensions;
  plSystemTools::ExpandListArgument(
    mf->GetSafeDefinition("PLON_" + lang + "_SOURCE_FILE_EXTENSIONS"), extensions);
  for (const std::string& ext : extensions) {
    // The last language filled in wins a shared extension: if C and then CXX both list "h", it
    // belongs to CXX.
    this->ExtensionToLanguage[ext] = lang;
  }
}

// Accepts ".cxx" and "cxx" alike by dropping one leading dot, so the keys have to be listed
// without it. Returns null for a null or unknown extension. The pointer refers to the table entry
// and must not be used after that entry changes.
const char* plGlobalGenerator::GetLanguageFromExtension(const char* ext) const
{
  if (!ext) {
    return nullptr;
  }
  if (*ext == '.') {
    ++ext;
  }
  auto i = this->ExtensionToLanguage.find(ext);
  return i == this->ExtensionToLanguage.end() ? nullptr : i->second.c_str();
}

const char* plGlobalGenerator::GetLanguageOutputExtension(plSourceFile const& source) const
{
  // The language of the source decides first; one without a recorded output extension gives an
  // empty string and the file's own extension is not consulted.
  if (const char* lang = source.GetLanguage()) {
    auto i = this->LanguageToOutputExtension.find(lang);
    return i == this->LanguageToOutputExtension.end() ? "" : i->second.c_str();
  }
  // An object file listed as a source keeps its extension.
  std::string const& ext = source.GetExtension();
  if (!ext.empty()) {
    auto i = this->OutputExtensions.find(ext);
    if (i != this->OutputExtensions.end()) {
      return i->second.c_str();
    }
  }
  return "";
}

// An extension that belongs to an enabled language is not ignored, even if another language lists
// it as ignored. The second lookup drops no dot, so ext must be spelled as in the list. Null gives
// false.
bool plGlobalGenerator::IgnoreFile(const char* ext) const
{
  if (this->GetLanguageFromExtension(ext)) {
    return false;
  }
  return ext && this->IgnoredExtensions.count(ext) != 0;
}
