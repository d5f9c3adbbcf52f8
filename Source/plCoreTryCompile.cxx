/*
 * Runs a trial build for a script and records whether it worked under the name given in argv[0].
 * TryCompileCode sorts the arguments, tells a single source file from a whole project directory,
 * and hands the nested run to the makefile object. For a single source, WriteScratchProject first
 * generates a small project, and FindOutputFile later looks for the executable it built. Both rely
 * on BuildDirectory, which TryCompileCode sets before calling them; the search result travels in
 * ExecutablePath and SearchFailureText. CleanupFiles works apart from this sequence and empties a
 * scratch tree.
 */
#include "plCoreTryCompile.h"

#include "plGlobalGenerator.h"
#include "plLocalGenerator.h"
#include "plMakefile.h"
#include "plSystemTools.h"
#include "plVersion.h"
#include "plon.h"

#include "hosys/Directory.h"
#include "hosys/SystemTools.h"

#include <cstring>
#include <fstream>
#include <unordered_set>

namespace {

// Whether the argument is one of the two keywords that end a list of values.
bool IsAnyOf(std::string const& arg, const char* a, const char* b)
{
  return arg == a || arg == b;
}

// The first index from 3 on that holds the keyword; argv.size() when there is none.
std::size_t FindKeyword(std::vector<std::string> const& argv, const char* keyword)
{
  // The first three arguments are always the result name, build directory and source, so a source
  // that happens to be called COPY_FILE is not taken for the keyword.
  for (std::size_t i = 3; i < argv.size(); ++i) {
    if (argv[i] == keyword) {
      return i;
    }
  }
  return argv.size();
}

} // namespace

plCoreTryCompile::~plCoreTryCompile() = default;

bool plCoreTryCompile::IsA(const char* type)
{
  if (type && std::strcmp(type, "plCoreTryCompile") == 0) {
    return true;
  }
  return this->plCommand::IsA(type);
}

// Returns 0 when the trial build succeeded, a positive value when it failed, and a negative one
// when it could not be set up or the arguments were wrong. argv needs at least three entries,
// because the first three are read without a size check.
int plCoreTryCompile::TryCompileCode(std::vector<std::string> const& argv)
{
  this->BuildDirectory = argv[1];
  this->ExecutablePath.clear();
  this->SourceFileForm = false;
  std::string sourceDirectory = argv[2];
  const char* projectName = nullptr;
  const char* targetName = nullptr;

  std::vector<std::string> plonFlags;
  std::vector<std::string> compileDefs;
  std::string outputVariable;
  std::string copyFile;
  std::size_t extraArgs = 0;

  // The loop starts on the keyword itself, so PLON_FLAGS becomes the first element of plonFlags;
  // WriteScratchProject relies on such a leading entry. Without the keyword the index equals
  // argv.size() and nothing is collected.
  std::size_t i = FindKeyword(argv, "PLON_FLAGS");
  for (; i < argv.size() && !IsAnyOf(argv[i], "COMPILE_DEFINITIONS", "OUTPUT_VARIABLE"); ++i) {
    ++extraArgs;
    plonFlags.push_back(argv[i]);
  }
  i = FindKeyword(argv, "OUTPUT_VARIABLE");
  if (i < argv.size()) {
    if (i + 1 == argv.size()) {
      this->Makefile->IssueMessage(plon::FATAL_ERROR,
                                   "OUTPUT_VARIABLE specified but there is no variable");
      return -1;
    }
    extraArgs += 2;
    outputVariable = argv[i + 1];
  }
  i = FindKeyword(argv, "COMPILE_DEFINITIONS");
  if (i < argv.size()) {
    // Unlike the PLON_FLAGS loop, the keyword is counted but not stored, since compileDefs is
    // written into the scratch script as is.
    ++extraArgs;
    for (++i; i < argv.size() && !IsAnyOf(argv[i], "PLON_FLAGS", "OUTPUT_VARIABLE"); ++i) {
      ++extraArgs;
      compileDefs.push_back(argv[i]);
    }
  }
  i = FindKeyword(argv, "COPY_FILE");
  if (i < argv.size()) {
    if (i + 1 == argv.size()) {
      this->Makefile->IssueMessage(plon::FATAL_ERROR,
                                   "COPY_FILE specified but there is no variable");
      return -1;
    }
    extraArgs += 2;
    copyFile = argv[i + 1];
  }

  // What the keywords did not claim is positional. For RESULT bin a.c COMPILE_DEFINITIONS -DX
  // OUTPUT_VARIABLE OUT, seven arguments less four extra leave 3, the single-source form. Four add
  // a project name and five also a target name.
  std::size_t const positional = argv.size() - extraArgs;
  if (positional == 3) {
    this->SourceFileForm = true;
    this->BuildDirectory += "/PlonFiles/PlonTmp";
  } else {
    // Definitions and the copied executable belong to the generated project; a directory project
    // brings its own script and targets, so both are refused here.
    if (!compileDefs.empty()) {
      this->Makefile->IssueMessage(plon::FATAL_ERROR,
                                   "COMPILE_FLAGS specified on a srcdir type TRY_COMPILE");
      return -1;
    }
    if (!copyFile.empty()) {
      this->Makefile->IssueMessage(plon::FATAL_ERROR,
                                   "COPY_FILE specified on a srcdir type TRY_COMPILE");
      return -1;
    }
  }
  plsys::SystemTools::MakeDirectory(this->BuildDirectory.c_str());

  if (this->BuildDirectory == this->Makefile->GetHomeOutputDirectory()) {
    this->Makefile->IssueMessage(plon::FATAL_ERROR,
                                 "Attempt at a recursive or nested TRY_COMPILE in directory\n  " +
                                   this->BuildDirectory + "\n");
    return -1;
  }

  // The scratch directory is reused between checks, so the old cache goes first, or settings of an
  // earlier check would carry over. Source and build directory are the same here.
  if (this->SourceFileForm) {
    std::string const cache = this->BuildDirectory + "/PlonCache.txt";
    plsys::SystemTools::RemoveFile(cache.c_str());
    sourceDirectory = this->BuildDirectory;
    if (!this->WriteScratchProject(argv[2], compileDefs, plonFlags)) {
      return -1;
    }
    projectName = "PLON_TRY_COMPILE";
    targetName = "plTryCompileExec";
    // A source inside a PlonTmp tree is left out of the dependencies, as CleanupFiles may delete
    // such a tree.
    if (argv[2].find("PlonTmp") == std::string::npos) {
      this->Makefile->AddPlonDependFile(argv[2]);
    }
  } else {
    projectName = argv[3].c_str();
    if (positional == 5) {
      targetName = argv[4].c_str();
    }
  }

  // An error reported earlier in this run must not fail the nested one.
  bool const hadError = plSystemTools::GetErrorOccuredFlag();
  plSystemTools::ResetErrorOccuredFlag();
  std::string output;
  int const res = this->Makefile->TryCompile(sourceDirectory.c_str(),
                                             this->BuildDirectory.c_str(),
                                             projectName,
                                             targetName,
                                             this->SourceFileForm,
                                             &plonFlags,
                                             &output);
  if (hadError) {
    plSystemTools::SetErrorOccured();
  }

  // Three outcomes: negative leaves FALSE as a plain variable for this run only, 0 caches TRUE,
  // and a positive result caches FALSE.
  if (res < 0) {
    // A project that could not be set up answers nothing about the code: a cached FALSE
    // would outlive the missing compiler and the next configure would not try again.
    this->Makefile->RemoveCacheDefinition(argv[0]);
    this->Makefile->AddDefinition(argv[0], "FALSE");
    // An older check module caches an answer of its own under the name.
    this->RecordAnswer(argv[0]);
  } else {
    this->StoreAnswer(argv[0], res == 0 ? "TRUE" : "FALSE", "Result of TRY_COMPILE");
  }
  if (!outputVariable.empty()) {
    this->Makefile->AddDefinition(outputVariable, output.c_str());
  }

  if (this->SourceFileForm) {
    // The search runs even after a failed build, so ExecutablePath and SearchFailureText describe
    // this check; a missing executable is an error only if the build succeeded and a copy was
    // asked for.
    this->FindOutputFile("plTryCompileExec");
    if (res == 0 && !copyFile.empty()) {
      if (this->ExecutablePath.empty() ||
          !plsys::SystemTools::CopyFileAlways(this->ExecutablePath.c_str(), copyFile.c_str())) {
        std::string emsg = "Cannot copy output executable\n  '" + this->ExecutablePath +
          "'\nto destination specified by COPY_FILE:\n  '" + copyFile + "'\n";
        if (!this->SearchFailureText.empty()) {
          emsg += this->SearchFailureText;
        }
        this->Makefile->IssueMessage(plon::FATAL_ERROR, emsg);
        return -1;
      }
    }
  }
  return res;
}

// Writes PlonLists.txt for one source file and appends platform options to plonFlags, which the
// caller then passes to the nested run. Returns false after reporting an unwritable file or an
// extension of no known language.
bool plCoreTryCompile::WriteScratchProject(std::string const& source,
                                           std::vector<std::string> const& compileDefs,
                                           std::vector<std::string>& plonFlags)
{
  std::string const outFileName = this->BuildDirectory + "/PlonLists.txt";
  std::ofstream fout(outFileName.c_str(), std::ios::out | std::ios::trunc);
  if (!fout) {
    this->Makefile->IssueMessage(plon::FATAL_ERROR,
                                 "Failed to open\n  " + outFileName + "\n" +
                                   plsys::SystemTools::GetLastSystemError());
    return false;
  }
  plGlobalGenerator* gg = this->Makefile->GetPlonInstance()->GetGlobalGenerator();
  std::string const ext = plsys::SystemTools::GetFilenameLastExtension(source);
  const char* lang = gg->GetLanguageFromExtension(ext.c_str());
  // Values reach the scratch script quoted, so no path or flag can change what it does.
  plLocalGenerator* lg = this->Makefile->GetLocalGenerator();
  auto quoted = [lg](const char* value) { return lg->EscapeForPlon(value); };

  fout << "plon_minimum_required(VERSION " << plVersion::GetMajorVersion() << "."
       << plVersion::GetMinorVersion() << "." << plVersion::GetPatchVersion() << "."
       << plVersion::GetTweakVersion() << ")\n";
  // The module path and rule overrides come before the PROJECT line so that they are already set
  // when it runs.
  if (const char* def = this->Makefile->GetDefinition("PLON_MODULE_PATH")) {
    fout << "SET(PLON_MODULE_PATH " << quoted(def) << ")\n";
  }
  std::string rulesOverrideBase = "PLON_USER_MAKE_RULES_OVERRIDE";
  // For language C this gives PLON_USER_MAKE_RULES_OVERRIDE_C, which wins over the name without a
  // suffix; only one of the two is written.
  std::string rulesOverrideLang = rulesOverrideBase + (lang ? std::string("_") + lang : "");
  if (const char* def = this->Makefile->GetDefinition(rulesOverrideLang)) {
    fout << "SET(" << rulesOverrideLang << " " << quoted(def) << ")\n";
  } else if (const char* baseDef = this->Makefile->GetDefinition(rulesOverrideBase)) {
    fout << "SET(" << rulesOverrideBase << " " << quoted(baseDef) << ")\n";
  }
  if (!lang) {
    fout.close();
    std::string err = "Unknown extension \"" + ext + "\" for file\n  " + source +
      "\ntry_compile() works only for enabled languages.  Currently these are:\n ";
    std::vector<std::string> langs;
    gg->GetEnabledLanguages(langs);
    for (std::string const& l : langs) {
      err += " " + l;
    }
    err += "\nSee project() command to enable other languages.";
    this->Makefile->IssueMessage(plon::FATAL_ERROR, err);
    return false;
  }
  fout << "PROJECT(PLON_TRY_COMPILE " << lang << ")\n";
  fout << "SET(PLON_VERBOSE_MAKEFILE 1)\n";
  std::string const flagsVar = std::string("PLON_") + lang + "_FLAGS";
  std::string flags;
  if (const char* def = this->Makefile->GetDefinition(flagsVar)) {
    flags = std::string(" ") + def + " ";
  }
  // The quoted flags stay open for the definitions of the nested run.
  std::string openFlags = quoted(flags.c_str());
  // Dropping the closing quote lets the next line add to the same string: flags of -O2 end up as "
  // -O2  ${COMPILE_DEFINITIONS}", closed by the quote written there.
  openFlags.pop_back();
  fout << "SET(" << flagsVar << " " << openFlags << " ${COMPILE_DEFINITIONS}\")\n";
  // The ${...} references are written literally and expand in the nested run, so their values must
  // reach it, for example as -D options among the PLON_FLAGS.
  fout << "INCLUDE_DIRECTORIES(${INCLUDE_DIRECTORIES})\n";
  fout << "SET(PLON_SUPPRESS_REGENERATION 1)\n";
  fout << "LINK_DIRECTORIES(${LINK_DIRECTORIES})\n";
  if (!compileDefs.empty()) {
    fout << "ADD_DEFINITIONS( ";
    for (std::string const& def : compileDefs) {
      fout << quoted(def.c_str()) << " ";
    }
    fout << ")\n";
  }

  // The nested driver skips the first cache option as a program name: without PLON_FLAGS
  // the keyword is put first so that the platform options below are not lost.
  if (plonFlags.empty()) {
    plonFlags.emplace_back("PLON_FLAGS");
  }
  // An architecture list meant for trial builds replaces the project's own list; both are passed
  // on under the same option name.
  if (const char* tcArchs = this->Makefile->GetDefinition("PLON_TRY_COMPILE_OSX_ARCHITECTURES")) {
    plonFlags.push_back(std::string("-DPLON_OSX_ARCHITECTURES=") + tcArchs);
  } else if (const char* archs = this->Makefile->GetDefinition("PLON_OSX_ARCHITECTURES")) {
    plonFlags.push_back(std::string("-DPLON_OSX_ARCHITECTURES=") + archs);
  }
  if (const char* sysroot = this->Makefile->GetDefinition("PLON_OSX_SYSROOT")) {
    plonFlags.push_back(std::string("-DPLON_OSX_SYSROOT=") + sysroot);
  }
  if (const char* target = this->Makefile->GetDefinition("PLON_OSX_DEPLOYMENT_TARGET")) {
    plonFlags.push_back(std::string("-DPLON_OSX_DEPLOYMENT_TARGET=") + target);
  }

  // Sending the executable to BuildDirectory puts it where FindOutputFile looks first. The target
  // name below must match the one TryCompileCode passes to the build and the search.
  fout << "SET(PLON_RUNTIME_OUTPUT_DIRECTORY " << quoted(this->BuildDirectory.c_str()) << ")\n";
  fout << "ADD_EXECUTABLE(plTryCompileExec " << quoted(source.c_str()) << ")\n";
  fout << "TARGET_LINK_LIBRARIES(plTryCompileExec ${LINK_LIBRARIES})\n";
  // Closed here so that the whole script is on disk before the nested run reads it.
  fout.close();
  return true;
}

// Leaves either ExecutablePath or SearchFailureText filled, never both, and reports nothing
// itself; the caller decides whether a miss matters.
void plCoreTryCompile::FindOutputFile(const char* targetName)
{
  this->SearchFailureText.clear();
  this->ExecutablePath.clear();
  std::string const fileName =
    std::string("/") + targetName + this->Makefile->GetSafeDefinition("PLON_EXECUTABLE_SUFFIX");

  std::vector<std::string> searchDirs;
  // The empty entry stands for BuildDirectory itself. The order matters because the first existing
  // file wins: then the requested configuration, then Debug and Development.
  searchDirs.emplace_back();
  const char* config = this->Makefile->GetDefinition("PLON_TRY_COMPILE_CONFIGURATION");
  if (config && *config) {
    searchDirs.push_back(std::string("/") + config);
  }
  searchDirs.emplace_back("/Debug");
  searchDirs.emplace_back("/Development");

  for (std::string const& dir : searchDirs) {
    std::string const command = this->BuildDirectory + dir + fileName;
    if (plsys::SystemTools::FileExists(command.c_str())) {
      this->ExecutablePath = plsys::SystemTools::CollapseFullPath(command.c_str());
      return;
    }
  }
  std::string text = "Unable to find the executable at any of:\n";
  for (std::string const& dir : searchDirs) {
    text += "  " + this->BuildDirectory + dir + fileName + "\n";
  }
  this->SearchFailureText = text;
}

// Caches the answer and also registers its name with the global generator; the negative branch of
// TryCompileCode does only the latter.
void plCoreTryCompile::StoreAnswer(std::string const& name, const char* value, const char* doc)
{
  this->Makefile->AddCacheDefinition(name, value, doc, plCacheManager::INTERNAL);
  this->RecordAnswer(name);
}

void plCoreTryCompile::RecordAnswer(std::string const& name)
{
  this->Makefile->GetPlonInstance()->GetGlobalGenerator()->AddCheckAnswer(name);
}

// Deletes the files below binDir depth first but leaves the directories standing. A null path does
// nothing, and a path without PlonTmp is refused with an error; subdirectories pass that test
// because their path contains the parent's.
void plCoreTryCompile::CleanupFiles(const char* binDir)
{
  if (!binDir) {
    return;
  }
  std::string const bdir = binDir;
  if (bdir.find("PlonTmp") == std::string::npos) {
    plSystemTools::Error(
      "TRY_COMPILE attempt to remove -rf directory that does not contain PlonTmp:", binDir);
    return;
  }
  plsys::Directory dir;
  dir.Load(binDir);
  std::unordered_set<std::string> deletedFiles;
  for (unsigned long i = 0; i < dir.GetNumberOfFiles(); ++i) {
    const char* name = dir.GetFile(i);
    // Following ".." would climb out of the tree, and the PlonTmp test would not stop it, since
    // "PlonTmp/.." still contains the name. A name listed twice is handled once.
    if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0 ||
        !deletedFiles.insert(name).second) {
      continue;
    }
    std::string const fullPath = bdir + "/" + name;
    // A link to a directory is removed as a file instead of being entered, so the contents it
    // points to stay.
    if (plsys::SystemTools::FileIsDirectory(fullPath.c_str()) &&
        !plsys::SystemTools::FileIsSymlink(fullPath.c_str())) {
      this->CleanupFiles(fullPath.c_str());
      continue;
    }
    // A virus scanner or indexer may hold the file for a moment.
    for (int tries = 1; !plsys::SystemTools::RemoveFile(fullPath.c_str()); ++tries) {
      // Failures one to four wait and try again, unless the file has vanished, which ends the loop
      // silently. The fifth is reported, and the walk goes on with the next entry. Testing the
      // count first keeps FileExists from running between that last failure and the report of the
      // system error.
      if (tries >= 5 || !plsys::SystemTools::FileExists(fullPath.c_str())) {
        if (tries >= 5) {
          std::string const m = "Remove failed on file: " + fullPath;
          plSystemTools::ReportLastSystemError(m.c_str());
        }
        break;
      }
      plsys::SystemTools::Delay(500);
    }
  }
}
