/*
 * Drives a makefile generate and writes the files that cover the whole build tree: Makefile2 with
 * the rules between targets, the progress numbers, and Makefile.plon, which records what the
 * generate read and wrote. The base class generate comes first, because the later steps rest on
 * the ProgressMap and GeneratingTargets entries that RecordTargetRules fills in. Progress numbers
 * are then handed out before Makefile2 is written, since its rules quote the marks and their
 * counts. Makefile.plon is removed at the start and comes back last, so its presence tells that
 * the generate went through. The directory generators supply the paths, the make calls and the
 * rule format, and they call back here for the rules and help text of their own Makefiles.
 */
#include "plGlobalUnixMakefileGenerator3.h"

#include "hosys/SystemTools.h"
#include "plCacheManager.h"
#include "plDocumentationEntry.h"
#include "plGeneratedFileStream.h"
#include "plKeptStampRecord.h"
#include "plLocalUnixMakefileGenerator3.h"
#include "plMakefile.h"
#include "plMakefileTargetGenerator.h"
#include "plSourceFile.h"
#include "plSystemTools.h"
#include "plTarget.h"
#include "plon.h"

#include <algorithm>
#include <cstring>
#include <ostream>

namespace {

// This name goes into the recursive make calls, while WriteMainMakefile2 spells out
// "/PlonFiles/Makefile2" under the top build directory itself; both have to mean the same file.
const char* const Makefile2Name = plLocalUnixMakefileGenerator3::GetMakefile2Name();

// Forwards to the directory generator so that both sides agree on which targets have a rule file;
// a goal written here for any other kind would call a make on a file that is not there.
bool IsBuildableType(plTarget::TargetType type)
{
  return plLocalUnixMakefileGenerator3::IsBuildableType(type);
}

// The kinds whose rule file compiles objects and has the "/objects" goal.
bool IsCompiledType(plTarget::TargetType type)
{
  return type == plTarget::EXECUTABLE || type == plTarget::STATIC_LIBRARY ||
    type == plTarget::SHARED_LIBRARY || type == plTarget::MODULE_LIBRARY;
}

// The cast is unchecked: a generator of another class in LocalGenerators would be undefined
// behaviour here, not an error message.
plLocalUnixMakefileGenerator3* AsUnix(plLocalGenerator* lg)
{
  // Every directory generator of this generator is made by its CreateLocalGenerator.
  return static_cast<plLocalUnixMakefileGenerator3*>(lg);
}

// One quoted path line of a SET list of Makefile.plon.
void WritePathLine(std::ostream& os, const std::string& path)
{
  os << "  ";
  plLocalUnixMakefileGenerator3::WritePlonArgument(os, path.c_str());
  os << "\n";
}

} // namespace

plGlobalUnixMakefileGenerator3::plGlobalUnixMakefileGenerator3()
{
  this->UnixPathsForced = true;
  this->FindMakeProgramFile = "PlonUnixFindMake.plon";
  this->ColorEchoSupported = true;
  this->LinkScriptsUsed = true;
  this->BuildFileReuseSupported = true;
}

plGlobalUnixMakefileGenerator3::~plGlobalUnixMakefileGenerator3() = default;

void plGlobalUnixMakefileGenerator3::GetDocumentation(plDocumentationEntry& entry) const
{
  entry.Name = this->GetName();
  entry.Brief = "Generates standard UNIX makefiles.";
  entry.Full = "A hierarchy of UNIX makefiles is generated into the build tree.  Any "
               "standard UNIX-style make program can build the project through the default "
               "make target.  A \"make install\" target is also provided.";
}

// The concrete type made here is what AsUnix relies on. The back pointer is set before the object
// is handed out, so the receiver gets a directory generator that already knows its global one.
plLocalGenerator* plGlobalUnixMakefileGenerator3::CreateLocalGenerator()
{
  plLocalGenerator* lg = new plLocalUnixMakefileGenerator3;
  lg->SetGlobalGenerator(this);
  return lg;
}

// Runs the base class step first, as the loop then checks the PLON_<lang>_COMPILER definitions
// expected from it, for example PLON_CXX_COMPILER for "CXX". With optional set, a missing compiler
// is passed over without an error and a changed one does not ask for a fresh cache.
void plGlobalUnixMakefileGenerator3::EnableLanguage(std::vector<std::string> const& languages,
                                                    plMakefile* mf,
                                                    bool optional)
{
  this->plGlobalGenerator::EnableLanguage(languages, mf, optional);
  for (std::string const& lang : languages) {
    if (lang == "NONE") {
      continue;
    }
    std::string langComp = "PLON_" + lang + "_COMPILER";
    if (!mf->GetDefinition(langComp)) {
      if (!optional) {
        plSystemTools::Error(langComp.c_str(), " not set, after EnableLanguage");
        this->CompilerFailed = true;
      }
      continue;
    }
    const char* name = mf->GetRequiredDefinition(langComp);
    // A full path is taken as it stands; a bare name such as "cc" is looked up in the program
    // search path. The check below treats an empty result like a file that does not exist.
    std::string path = plsys::SystemTools::FileIsFullPath(name)
      ? std::string(name)
      : plsys::SystemTools::FindProgram(name, std::vector<std::string>());
    if ((path.empty() || !plsys::SystemTools::FileExists(path.c_str())) && !optional) {
      std::string message = "your " + lang + " compiler: \"" + name +
        "\" was not found.   Please set " + langComp + " to a valid compiler path or name.";
      plSystemTools::Error(message.c_str());
      this->CompilerFailed = true;
      // Falls back to the name as given, so that the cache entry written below shows what was
      // asked for instead of an empty value.
      path = name;
    }
    std::string doc = lang + " compiler.";

    const char* cached = this->PlonInstance->GetCacheManager()->GetCacheValue(langComp.c_str());
    // The old value has to be read and compared before AddCacheDefinition below replaces it. Paths
    // that differ only in the style of their slashes are the same compiler, hence the second
    // comparison after conversion.
    if (cached && path != cached && !optional) {
      std::string cachedUnix = cached;
      std::string foundUnix = path;
      plsys::SystemTools::ConvertToUnixSlashes(cachedUnix);
      plsys::SystemTools::ConvertToUnixSlashes(foundUnix);
      if (cachedUnix != foundUnix) {
        // The driver reads these name/old-value pairs to start again from a fresh cache.
        const char* property = "__PLON_DELETE_CACHE_CHANGE_VARS_";
        std::string changed;
        if (const char* old = this->PlonInstance->GetProperty(property)) {
          changed = old;
          changed += ";";
        }
        // Pairs from several languages share one flat list, for example
        // "PLON_C_COMPILER;/usr/bin/cc;PLON_CXX_COMPILER;/usr/bin/c++". The separator is added
        // only when there is an earlier pair, so names stay at the even positions, counted from
        // zero.
        changed += langComp + ";" + cached;
        this->PlonInstance->SetProperty(property, changed.c_str());
      }
    }
    mf->AddCacheDefinition(langComp, path.c_str(), doc.c_str(), plCacheManager::FILEPATH);
  }
}

// The order of the steps matters: drop the old record, let the base class generate, save the
// stamps, write the tree-wide files unless the existing ones are reused, finish the build files,
// and only then write the new record.
void plGlobalUnixMakefileGenerator3::Generate()
{
  // Without "Makefile.plon" make runs plon again before it builds anything: a generate that
  // does not finish (killed, or failed) never leaves its mix of old and new files to a build.
  if (!this->LocalGenerators.empty()) {
    std::string record = this->LocalGenerators[0]->GetMakefile()->GetHomeOutputDirectory();
    record += "/PlonFiles/Makefile.plon";
    plsys::SystemTools::RemoveFile(record.c_str());
  }
  // The error flag tells that some error occurred, not when. If it was set already, it cannot show
  // whether this generate failed, so the test at the end holds the record back only for a flag
  // that was raised in between.
  bool const errorsBefore = plSystemTools::GetErrorOccuredFlag();
  this->plGlobalGenerator::Generate();
  // The record exists only if IsNewKeptStamp was called since the last reset. Dropping it after
  // the save makes the next generate of the same object start from a new one.
  if (this->KeptStamps) {
    this->KeptStamps->Save();
    this->KeptStamps.reset();
  }
  if (!this->BuildFilesReused) {
    this->WriteGlobalBuildFiles();
  }
  this->FinishBuildFiles();
  // "Makefile.plon" lists the scripts read, which differ from one configure to the next (the
  // first one runs the compiler checks); the stamp of the other build files leaves them out.
  // Written last, it says that everything before it is in place, which a generate that
  // reported errors (a rule left out) cannot say.
  if (errorsBefore || !plSystemTools::GetErrorOccuredFlag()) {
    this->WriteMainPlonfile();
  }
}

// Creates the record on first use, so a generate that asks about no stamp neither makes nor saves
// one. It takes the build directory from LocalGenerators[0], so at least one directory generator
// must exist by then.
bool plGlobalUnixMakefileGenerator3::IsNewKeptStamp(std::string const& stamp)
{
  if (!this->KeptStamps) {
    this->KeptStamps.reset(
      new plKeptStampRecord(this->LocalGenerators[0]->GetMakefile()->GetHomeOutputDirectory()));
  }
  return this->KeptStamps->IsNew(stamp);
}

// The two RecordBuildFiles calls bracket everything that is written here, and Makefile.plon is
// written outside of them. Without the RULE_MESSAGES property, RuleMessagesOff keeps the value it
// had.
void plGlobalUnixMakefileGenerator3::WriteGlobalBuildFiles()
{
  this->RecordBuildFiles(true);
  if (const char* ruleStatus = this->PlonInstance->GetProperty("RULE_MESSAGES")) {
    this->RuleMessagesOff = plSystemTools::IsOff(ruleStatus);
  }
  if (!this->RuleMessagesOff) {
    // Two passes are needed: a percentage can only be worked out once the actions of all targets
    // are added up. The second pass also fills the Marks lists, which WriteProgressMarks and
    // WriteMainMakefile2 count afterwards, so neither may move ahead of it.
    unsigned long total = 0;
    for (auto const& record : this->ProgressMap) {
      total += record.second.NumberOfActions;
    }
    unsigned long current = 0;
    for (auto& record : this->ProgressMap) {
      record.second.WriteProgressVariables(total, current);
    }
    this->WriteProgressMarks();
  }
  this->WriteMainMakefile2();
  this->RecordBuildFiles(false);
}

// Builds the command as program, "-i", extra options, quoted goal. Target "foo" with fast set
// gives "foo/fast", the goal from WriteConvenienceRules that skips the dependencies. Without a
// target name no goal is added, fast has no effect, and make picks its default goal. The unnamed
// parameters are not used.
std::string plGlobalUnixMakefileGenerator3::GenerateBuildCommand(const char* makeProgram,
                                                                 const char*,
                                                                 const char* additionalOptions,
                                                                 const char* targetName,
                                                                 const char*,
                                                                 bool ignoreErrors,
                                                                 bool fast)
{
  std::string makeCommand = plsys::SystemTools::ConvertToUnixOutputPath(makeProgram);
  if (ignoreErrors) {
    makeCommand += " -i";
  }
  if (additionalOptions) {
    makeCommand += " ";
    makeCommand += additionalOptions;
  }
  if (targetName && *targetName) {
    std::string goal = targetName;
    if (fast) {
      goal += "/fast";
    }
    // A goal name is no path, so conversion relative to the top build directory leaves it; the
    // makefile form collapses doubled slashes and escapes blanks, as this does.
    makeCommand += " \"";
    makeCommand += plsys::SystemTools::ConvertToUnixOutputPath(goal.c_str());
    makeCommand += "\"";
  }
  return makeCommand;
}

// ---- Progress accounting -------------------------------------------------------------------

bool plGlobalUnixMakefileGenerator3::ProgressMapCompare::operator()(plTarget* l, plTarget* r) const
{
  // Ordering by name and not by pointer keeps the walk over ProgressMap, and with it the progress
  // numbers, the same from run to run. The output directory separates targets of one name in
  // different directories; without it they would share one entry.
  int byName = strcmp(l->GetName(), r->GetName());
  if (byName != 0) {
    return byName < 0;
  }
  return strcmp(l->GetMakefile()->GetStartOutputDirectory(),
                r->GetMakefile()->GetStartOutputDirectory()) < 0;
}

// Has to run for a target before WriteGlobalBuildFiles: a target missing from ProgressMap gets no
// progress numbers, and one missing from GeneratingTargets gets no make of its generated sources
// in Makefile2.
void plGlobalUnixMakefileGenerator3::RecordTargetRules(plMakefileTargetGenerator* tg)
{
  TargetProgress& tp = this->ProgressMap[tg->GetTarget()];
  tp.NumberOfActions = tg->GetNumberOfProgressActions();
  tp.VariableFile = tg->GetProgressFileNameFull();
  if (tg->GetHasGeneratedGoal()) {
    this->GeneratingTargets.insert(tg->GetTarget());
  }
}

// Numbers the actions of one target from current + 1 on and moves current past them for the next
// target. Marks is only appended to, so a second call for the same entry would double its marks.
void plGlobalUnixMakefileGenerator3::TargetProgress::WriteProgressVariables(unsigned long total,
                                                                            unsigned long& current)
{
  plGeneratedFileStream fout;
  plLocalUnixMakefileGenerator3::OpenBuildFile(fout, this->VariableFile);
  for (unsigned long i = 1; i <= this->NumberOfActions; ++i) {
    fout << "PLON_PROGRESS_" << i << " = ";
    // The wider type keeps n * 100 from overflowing where unsigned long has 32 bits.
    unsigned long long n = i + current;
    // With up to 100 actions in the whole tree every action gets a mark, and the mark is its
    // running number, not a percentage: the last of 30 actions gets 30.
    if (total <= 100) {
      this->Marks.push_back(static_cast<unsigned long>(n));
      fout << n;
    } else {
      // Each percent value is given once, to the action that first reaches it.
      unsigned long long m = n * 100 / total;
      // With total 200, action 1 gives 0 and gets no mark, action 2 gives 1 and gets mark 1,
      // action 3 gives 1 again and gets none. An action without a mark still has its variable
      // defined, but empty. As total is above 100, m grows by at most one per action and no
      // percentage is skipped.
      if (m > (n - 1) * 100 / total) {
        this->Marks.push_back(static_cast<unsigned long>(m));
        fout << m;
      }
    }
    fout << "\n";
  }
  fout << "\n";
  current += this->NumberOfActions;
}

const std::vector<unsigned long>& plGlobalUnixMakefileGenerator3::GetTargetProgressMarks(
  plTarget* target)
{
  // The lookup inserts an empty entry for a target that was never recorded, so such a target
  // yields an empty list.
  return this->ProgressMap[target].Marks;
}

size_t plGlobalUnixMakefileGenerator3::CountProgressMarksInTarget(plTarget* target,
                                                                  std::set<plTarget*>& emitted)
{
  // The set makes the walk count a target once even when it is reached by several ways: if A needs
  // B and C, and both need D, the marks of D are added only the first time. It also ends the
  // recursion should targets depend on each other in a circle.
  if (!emitted.insert(target).second) {
    return 0;
  }
  size_t count = this->ProgressMap[target].Marks.size();
  for (plTarget* depend : this->GetTargetDirectDepends(*target)) {
    count += this->CountProgressMarksInTarget(depend, emitted);
  }
  return count;
}

size_t plGlobalUnixMakefileGenerator3::CountProgressMarksInAll(plLocalUnixMakefileGenerator3* lg)
{
  size_t count = 0;
  // One set serves all targets of the directory, so a dependency they share is counted once for
  // the whole sum. A directory without an entry in the map gives 0.
  std::set<plTarget*> emitted;
  auto found = this->LocalGeneratorToTargetMap.find(lg);
  if (found != this->LocalGeneratorToTargetMap.end()) {
    for (plTarget* target : found->second) {
      count += this->CountProgressMarksInTarget(target, emitted);
    }
  }
  return count;
}

void plGlobalUnixMakefileGenerator3::WriteProgressMarks()
{
  // Every directory gets its file, even if the count is 0, since each one can be the place where
  // make is started.
  for (plLocalGenerator* lg : this->LocalGenerators) {
    std::string file = lg->GetMakefile()->GetStartOutputDirectory();
    file += "/PlonFiles/progress.marks";
    plGeneratedFileStream marks;
    plLocalUnixMakefileGenerator3::OpenBuildFile(marks, file);
    marks << this->CountProgressMarksInAll(AsUnix(lg)) << "\n";
  }
}

// ---- Makefile.plon -------------------------------------------------------------------------

void plGlobalUnixMakefileGenerator3::WriteMainPlonfile()
{
  // The first directory generator stands for the top of the tree: its home directory holds the
  // file and its Convert makes the paths. Without any directory there is nothing to record.
  if (this->LocalGenerators.empty()) {
    return;
  }
  plLocalUnixMakefileGenerator3* lg = AsUnix(this->LocalGenerators[0]);
  plMakefile* mf = lg->GetMakefile();
  std::string home = mf->GetHomeOutputDirectory();
  std::string plonfileName = home + "/PlonFiles/Makefile.plon";
  plGeneratedFileStream plonfileStream;
  plLocalUnixMakefileGenerator3::OpenBuildFile(plonfileStream, plonfileName);
  if (!plonfileStream) {
    return;
  }
  // FORMAT_UNCHANGED leaves out makefile escapes, because WritePathLine does the quoting that a
  // SET argument needs; escaping here as well would be applied twice.
  auto convert = [lg](const std::string& path) {
    return lg->Convert(
      path, plLocalGenerator::ROOT_START_OUTPUT, plLocalGenerator::FORMAT_UNCHANGED);
  };

  lg->WriteDisclaimer(plonfileStream);
  plonfileStream << "# The generator used is:\n"
                 << "SET(PLON_DEPENDS_GENERATOR \"" << this->GetName() << "\")\n\n";

  // Several directories can read the same script, so the lists are joined and reduced to one line
  // per file. std::unique drops only neighbouring duplicates and therefore needs the sort, which
  // also makes the order independent of the order of the directories.
  std::vector<std::string> listFiles;
  for (plLocalGenerator* dir : this->LocalGenerators) {
    std::vector<std::string> const& files = dir->GetMakefile()->GetListFiles();
    listFiles.insert(listFiles.end(), files.begin(), files.end());
  }
  std::sort(listFiles.begin(), listFiles.end());
  listFiles.erase(std::unique(listFiles.begin(), listFiles.end()), listFiles.end());

  plonfileStream << "# The top level Makefile was generated from the following files:\n"
                 << "SET(PLON_MAKEFILE_DEPENDS\n";
  WritePathLine(plonfileStream, convert(home + "/PlonCache.txt"));
  for (std::string const& f : listFiles) {
    WritePathLine(plonfileStream, convert(f));
  }
  plonfileStream << "  )\n\n";

  plonfileStream << "# The corresponding makefile is:\n"
                 << "SET(PLON_MAKEFILE_OUTPUTS\n";
  WritePathLine(plonfileStream, convert(home + "/Makefile"));
  WritePathLine(plonfileStream, convert(home + "/PlonFiles/plon.check_cache"));
  plonfileStream << "  )\n\n";

  plonfileStream << "# Byproducts of Plon generate step:\n"
                 << "SET(PLON_MAKEFILE_PRODUCTS\n";
  for (std::string const& f : mf->GetOutputFiles()) {
    WritePathLine(plonfileStream, convert(f));
  }
  for (plLocalGenerator* dir : this->LocalGenerators) {
    std::string info = dir->GetMakefile()->GetStartOutputDirectory();
    info += "/PlonFiles/PlonDirectoryInformation.plon";
    WritePathLine(plonfileStream, convert(info));
  }
  plonfileStream << "  )\n\n";

  this->WriteMainPlonfileLanguageRules(plonfileStream, this->LocalGenerators);
}

void plGlobalUnixMakefileGenerator3::WriteMainPlonfileLanguageRules(
  std::ostream& os,
  std::vector<plLocalGenerator*> const& generators)
{
  os << "# Dependency information for all targets:\n"
     << "SET(PLON_DEPEND_INFO_FILES\n";
  // Lists one DependInfo.plon for each target that has a rule file. These paths come from
  // GetRelativeTargetDirectory and are written without the convert step that the caller uses for
  // its full paths.
  for (plLocalGenerator* gen : generators) {
    plLocalUnixMakefileGenerator3* lg = AsUnix(gen);
    for (auto& entry : lg->GetMakefile()->GetTargets()) {
      if (!IsBuildableType(entry.second.GetType())) {
        continue;
      }
      std::string info = lg->GetRelativeTargetDirectory(entry.second) + "/DependInfo.plon";
      plsys::SystemTools::ConvertToUnixSlashes(info);
      WritePathLine(os, info);
    }
  }
  os << "  )\n";
}

// ---- Makefile2 -----------------------------------------------------------------------------

void plGlobalUnixMakefileGenerator3::WriteMainMakefile2()
{
  // Writes the goals in a fixed order: the default one, the tree-wide ones, then those of each
  // directory and its targets. All rules end up in one file, so one make sees the dependencies
  // between all targets and can run independent ones side by side under -j.
  if (this->LocalGenerators.empty()) {
    return;
  }
  plLocalUnixMakefileGenerator3* lg = AsUnix(this->LocalGenerators[0]);
  std::string makefileName = lg->GetMakefile()->GetHomeOutputDirectory();
  makefileName += "/PlonFiles/Makefile2";
  plGeneratedFileStream makefileStream;
  plLocalUnixMakefileGenerator3::OpenBuildFile(makefileStream, makefileName);
  if (!makefileStream) {
    return;
  }

  // Answers remembered from an earlier generate may no longer hold for the targets of this one,
  // and the step numbers must start over with the new file. Both are used while the rules below
  // are written.
  this->StandAloneTargets.clear();
  this->NumberOfTargetSteps = 0;
  std::vector<std::string> none;
  lg->WriteDisclaimer(makefileStream);
  // This rule has to stay the first: without a goal on the command line, make takes the first
  // ordinary target of the file.
  lg->WriteMakeRule(makefileStream,
                    "Default target executed when no arguments are given to make.",
                    "default_target",
                    { "all" },
                    none,
                    true);
  // The targets add their dependencies to these goals below; a tree without targets still
  // has each goal that the directory makefiles ask for.
  for (std::string const goal : { "all", "preinstall", "clean" }) {
    lg->WriteMakeRule(
      makefileStream, ("The main recursive " + goal + " target").c_str(), goal, none, none, true);
  }
  lg->WriteSpecialTargetsTop(makefileStream);
  for (plLocalGenerator* dir : this->LocalGenerators) {
    this->WriteConvenienceRules2(makefileStream, AsUnix(dir));
  }
  lg->WriteSpecialTargetsBottom(makefileStream);
}

void plGlobalUnixMakefileGenerator3::WriteDirectoryRules2(std::ostream& ruleFileStream,
                                                          plLocalUnixMakefileGenerator3* lg)
{
  // The top directory needs no goals under its own path, as the plain "all", "clean" and
  // "preinstall" goals of Makefile2 do that work.
  if (!lg->GetParent()) {
    return;
  }
  lg->WriteDivider(ruleFileStream);
  ruleFileStream << "# Directory level rules for directory "
                 << lg->Convert(lg->GetMakefile()->GetStartOutputDirectory(),
                                plLocalGenerator::ROOT_HOME_OUTPUT,
                                plLocalGenerator::FORMAT_MAKEFILE)
                 << "\n\n";
  // The two flags choose the targets: "all" leaves out those with EXCLUDE_FROM_ALL, "clean" takes
  // every buildable one because an excluded target may have been built by name, and "preinstall"
  // also leaves out those that need no relink.
  this->WriteDirectoryRule2(ruleFileStream, lg, "all", true, false);
  this->WriteDirectoryRule2(ruleFileStream, lg, "clean", false, false);
  this->WriteDirectoryRule2(ruleFileStream, lg, "preinstall", true, true);
}

// Writes a goal without commands that only gathers others: for pass "all" in directory "sub" it
// waits for the "/all" goal of each chosen target and for the "/all" goal of each child directory.
// Levels further down are reached through the children's own goals when make runs.
void plGlobalUnixMakefileGenerator3::WriteDirectoryRule2(std::ostream& ruleFileStream,
                                                         plLocalUnixMakefileGenerator3* lg,
                                                         const char* pass,
                                                         bool check_all,
                                                         bool check_relink)
{
  std::string comment = "Convenience name for \"";
  comment += pass;
  comment += "\" pass in the directory.";

  std::string dir = lg->GetMakefile()->GetStartOutputDirectory();
  std::string target = dir + "/" + pass;

  std::vector<std::string> depends;
  for (auto& entry : lg->GetMakefile()->GetTargets()) {
    plTarget& t = entry.second;
    if (!IsBuildableType(t.GetType())) {
      continue;
    }
    if (check_all && t.GetPropertyAsBool("EXCLUDE_FROM_ALL")) {
      continue;
    }
    if (check_relink && !t.NeedRelinkBeforeInstall(lg->GetConfigName().c_str())) {
      continue;
    }
    depends.push_back(lg->GetRelativeTargetDirectory(t) + "/" + pass);
  }
  // A child is named even if no target in it matches the filters, because WriteDirectoryRules2
  // writes all three goals for every directory below the top.
  for (plLocalGenerator* child : lg->GetChildren()) {
    std::string subdir = child->GetMakefile()->GetStartOutputDirectory();
    depends.push_back(subdir + "/" + pass);
  }
  lg->WriteMakeRule(
    ruleFileStream, comment.c_str(), target, depends, std::vector<std::string>(), true);
}

// Gives each buildable target its goals in Makefile2: "/all" builds it after its dependencies,
// "/rule" wraps that for a call from outside, the plain name stands for "/rule", and "/clean" and,
// where needed, "/preinstall" hand over to its rule file.
void plGlobalUnixMakefileGenerator3::WriteConvenienceRules2(std::ostream& ruleFileStream,
                                                            plLocalUnixMakefileGenerator3* lg)
{
  this->WriteDirectoryRules2(ruleFileStream, lg);

  plLocalUnixMakefileGenerator3* top = AsUnix(this->LocalGenerators[0]);
  std::string progressDir = lg->MakeProgressDirectory();
  std::vector<std::string> none;

  for (auto& entry : lg->GetMakefile()->GetTargets()) {
    plTarget& t = entry.second;
    std::string name = t.GetName();
    if (name.empty() || !IsBuildableType(t.GetType())) {
      continue;
    }
    bool needRequires = this->NeedRequiresStep(t);
    std::string tdir = lg->GetRelativeTargetDirectory(t);
    std::string buildMake = tdir + "/build.make";
    // Exclusion is judged from the top directory, since the "all" and "preinstall" goals that the
    // target may join below are those of the whole tree.
    bool excluded = this->IsExcluded(top, t);

    lg->WriteDivider(ruleFileStream);
    ruleFileStream << "# Target rules for target " << tdir << "\n\n";

    // An early target compiles while its dependencies are still being built, through its own
    // "/objects" goal. If that goal also does the whole build, finished is set and the "/all" rule
    // below gets no commands, only things to wait for.
    bool const early = this->StartsEarly(t);
    bool const finished = early && FinishedByObjects(t);
    if (early) {
      this->WriteObjectsRule2(ruleFileStream, lg, t, progressDir);
    }

    // Even an early target waits here for the "/all" goals of its dependencies, because its link
    // may use their results; only the compiling is moved ahead.
    std::vector<std::string> depends;
    this->AppendGlobalTargetDepends(depends, t);
    if (early) {
      depends.push_back(tdir + "/objects");
    }
    // An early target's "/objects" goal has run its depend step already, and one finished there
    // has also built and announced itself; repeating any of it would only lengthen the chain of
    // targets that wait for each other.  Elsewhere the dependency check joins the target's
    // step, after a make of the generated sources that runs under the command that cleans up
    // after a stop; only the requires goal, which comes between the check and the build, keeps
    // the depend goal apart.
    bool const generates = !early && this->GeneratingTargets.count(&t) > 0;
    bool const ownCheck = !early && !needRequires;
    std::vector<std::string> commands;
    // A plain target gets just the joined check and build. One that generates sources gets the
    // make of "/generated" before it. With a requires step the sequence is "/depend", "/requires",
    // "/build" in separate makes, and ownCheck is off so that the check does not run twice.
    if (generates && !needRequires) {
      commands.push_back(lg->TargetBuildMakeCall(tdir, tdir + "/generated"));
    }
    if (!early && needRequires) {
      commands.push_back(
        generates ? lg->TargetBuildMakeCall(tdir, tdir + "/depend")
                  : lg->GetRecursiveMakeCall(buildMake.c_str(), (tdir + "/depend").c_str()));
      commands.push_back(lg->TargetBuildMakeCall(tdir, tdir + "/requires"));
    }
    if (!finished) {
      this->AppendTargetStep(
        ruleFileStream, lg, t, commands, ownCheck, "/build", true, progressDir);
    }
    lg->WriteMakeRule(
      ruleFileStream, "All Build rule for target.", tdir + "/all", depends, commands, true);

    if (!excluded) {
      // Make adds up the prerequisites of repeated rules for one goal as long as they bring no
      // further commands, so each target can join "all" with a line of its own.
      lg->WriteMakeRule(
        ruleFileStream, "Include target in all.", "all", { tdir + "/all" }, none, true);
    }

    commands.clear();
    // The count covers the target and everything it depends on, as all of that may be built by
    // this goal: 5 marks of its own and 3 of a library give 8. The call with 0 after the build
    // ends the count again.
    if (!this->RuleMessagesOff) {
      std::set<plTarget*> emitted;
      commands.push_back("$(PLON_COMMAND) -E plon_progress_start " + progressDir + " " +
                         std::to_string(this->CountProgressMarksInTarget(&t, emitted)));
    }
    // The build runs in a make of its own, which starts after plon_check_build_system is done and
    // so reads Makefile2 as that check left it.
    commands.push_back(lg->GetRecursiveMakeCall(Makefile2Name, (tdir + "/all").c_str()));
    if (!this->RuleMessagesOff) {
      commands.push_back("$(PLON_COMMAND) -E plon_progress_start " + progressDir + " 0");
    }
    lg->WriteMakeRule(ruleFileStream,
                      "Build rule for subdir invocation for target.",
                      tdir + "/rule",
                      { "plon_check_build_system" },
                      commands,
                      true);

    lg->WriteMakeRule(
      ruleFileStream, "Convenience name for target.", name, { tdir + "/rule" }, none, true);

    if (t.NeedRelinkBeforeInstall(lg->GetConfigName().c_str())) {
      commands = { lg->TargetBuildMakeCall(tdir, tdir + "/preinstall") };
      lg->WriteMakeRule(ruleFileStream,
                        "Pre-install relink rule for target.",
                        tdir + "/preinstall",
                        none,
                        commands,
                        true);
      if (!excluded) {
        lg->WriteMakeRule(ruleFileStream,
                          "Prepare target for install.",
                          "preinstall",
                          { tdir + "/preinstall" },
                          none,
                          true);
      }
    }

    commands = { lg->GetRecursiveMakeCall(buildMake.c_str(), (tdir + "/clean").c_str()) };
    lg->WriteMakeRule(
      ruleFileStream, "clean rule for target.", tdir + "/clean", none, commands, true);
    // Unlike "all", this goal takes in excluded targets too, as cleaning has to reach whatever may
    // have been built by name.
    lg->WriteMakeRule(
      ruleFileStream, "clean rule for target.", "clean", { tdir + "/clean" }, none, true);
  }
}

// Appends the check, the make of the given goal and the "Built target" line to commands, and
// builds the same work as one joined command next to them. WriteVerboseForms gets both forms. It
// writes to the stream, so a caller must call this before it writes the rule that uses the
// commands.
void plGlobalUnixMakefileGenerator3::AppendTargetStep(std::ostream& ruleFileStream,
                                                      plLocalUnixMakefileGenerator3* lg,
                                                      plTarget& target,
                                                      std::vector<std::string>& commands,
                                                      bool depend,
                                                      const char* goal,
                                                      bool built,
                                                      std::string const& progressDir)
{
  // Commands that the caller put in earlier, such as the make of "/generated", stay outside the
  // joined form; only those from this index on are replaced by it.
  size_t const first = commands.size();
  std::string const tdir = lg->GetRelativeTargetDirectory(target);
  std::string const step = lg->TargetBuildCommand(tdir);
  std::string joined = step;
  if (depend) {
    commands.push_back(lg->TargetDependCommand(target));
    joined += " --depends " + lg->TargetDependOperands(target, true);
  }
  // Run on its own too (VERBOSE, or a '#' in a path), the make still removes what a stop cut
  // short.
  commands.push_back(lg->TargetBuildMakeCall(tdir, tdir + goal));
  // Cuts the shared beginning off the make call and keeps the rest. This holds only while the text
  // from TargetBuildMakeCall begins with exactly what TargetBuildCommand returns for the same
  // directory; a change to one has to be made to the other.
  joined += commands.back().substr(step.size());
  if (built && !this->RuleMessagesOff) {
    // The percentage and the line in one call: as two, another job's output under -j could
    // come between them.
    std::string marks;
    // Joins the marks with commas: 4, 5 and 6 become "4,5,6". The list is filled by
    // WriteProgressVariables, so it would be empty if this file were written first.
    for (unsigned long mark : this->GetTargetProgressMarks(&target)) {
      marks += (marks.empty() ? "" : ",") + std::to_string(mark);
    }
    std::string const echo = "--switch=OFF --progress-dir=" + progressDir +
      " --progress-num=" + marks + " " +
      lg->EscapeEchoOperand("Built target " + std::string(target.GetName()));
    commands.push_back("@$(PLON_COMMAND) -E plon_echo_color " + echo);
    joined += " --built " + echo;
  }
  // A single command has nothing to be joined with. The number is used up only when
  // WriteVerboseForms returns true, so the next step tries the same one again after a false, and
  // the PLON_STEP_ names stay distinct within the file.
  if (commands.size() - first > 1 &&
      plLocalUnixMakefileGenerator3::WriteVerboseForms(
        ruleFileStream,
        "PLON_STEP_" + std::to_string(this->NumberOfTargetSteps + 1),
        joined,
        commands,
        first,
        commands.size() - first)) {
    ++this->NumberOfTargetSteps;
  }
}

// Writes two goals for an early target: "/includes" waits until the files its sources may include
// are made, and "/objects" compiles after that. Targets that depend on this one wait for its
// "/includes" goal instead of its whole build.
void plGlobalUnixMakefileGenerator3::WriteObjectsRule2(std::ostream& ruleFileStream,
                                                       plLocalUnixMakefileGenerator3* lg,
                                                       plTarget& target,
                                                       std::string const& progressDir)
{
  std::string const tdir = lg->GetRelativeTargetDirectory(target);

  // A dependency that compiles from its own sources makes nothing to include itself: only
  // what it waits for counts.  Any other dependency is waited for as a whole.
  std::vector<std::string> depends;
  // Suppose an application needs library L, and L needs a target G that runs a custom command. The
  // application waits for the "/includes" of L, and that in turn waits for the "/all" of G, while
  // L itself may still be compiling. A dependency that stands alone and has no dependencies of its
  // own adds nothing.
  for (plTarget* dep : this->GetTargetDirectDepends(target)) {
    plLocalUnixMakefileGenerator3* dlg = AsUnix(dep->GetMakefile()->GetLocalGenerator());
    if (this->StartsEarly(*dep)) {
      depends.push_back(dlg->GetRelativeTargetDirectory(*dep) + "/includes");
    } else if (!this->ObjectsStandAlone(*dep)) {
      depends.push_back(dlg->GetRelativeTargetDirectory(*dep) + "/all");
    }
  }
  lg->WriteMakeRule(ruleFileStream,
                    "Files the objects of the target can include are made.",
                    tdir + "/includes",
                    depends,
                    std::vector<std::string>(),
                    true);

  bool const whole = FinishedByObjects(target);
  // The target's depend rule has nothing to drive here (no custom command), so its command
  // runs without a make of the rule file of its own.
  std::vector<std::string> commands;
  // The check is joined in here, which is why the "/all" rule leaves it out for early targets.
  // Only a target built whole is announced at this point; for others the line follows the link in
  // "/all".
  this->AppendTargetStep(
    ruleFileStream, lg, target, commands, true, whole ? "/build" : "/objects", whole, progressDir);
  lg->WriteMakeRule(ruleFileStream,
                    "Compile rule for target.",
                    tdir + "/objects",
                    { tdir + "/includes" },
                    commands,
                    true);
}

// Without dependencies there is nothing to get ahead of, so such a target keeps the plain single
// step even if its objects stand alone.
bool plGlobalUnixMakefileGenerator3::StartsEarly(plTarget& target)
{
  return this->ObjectsStandAlone(target) && !this->GetTargetDirectDepends(target).empty();
}

// An archive is put together from the target's own objects, while executables and shared libraries
// are linked against their dependencies and have to wait for them. The callers ask this only for
// targets that start early.
bool plGlobalUnixMakefileGenerator3::FinishedByObjects(plTarget& target)
{
  // A file named by LINK_DEPENDS may come from another target.
  return target.GetType() == plTarget::STATIC_LIBRARY && !target.GetProperty("LINK_DEPENDS");
}

bool plGlobalUnixMakefileGenerator3::ObjectsStandAlone(plTarget& target)
{
  // The answer is kept because the question comes up for the target itself and again for each
  // target that depends on it, and working it out walks all its sources.
  auto found = this->StandAloneTargets.find(&target);
  if (found != this->StandAloneTargets.end()) {
    return found->second;
  }
  // Modules of other targets come with those targets' build step, not with their objects.
  bool alone = IsCompiledType(target.GetType()) && target.GetPreBuildCommands().empty() &&
    target.GetPreLinkCommands().empty() && target.GetPostBuildCommands().empty() &&
    !this->NeedRequiresStep(target);
  // One source is enough to decide against it: a custom command may read what another target
  // makes, and a file named by OBJECT_DEPENDS may come from one.
  for (plSourceFile* sf : target.GetSourceFiles()) {
    if (!alone) {
      break;
    }
    alone = !sf->GetCustomCommand() && !sf->GetProperty("OBJECT_DEPENDS");
  }
  this->StandAloneTargets.emplace(&target, alone);
  return alone;
}

// It is enough that the variable is defined for one language of the target, for example
// PLON_NEEDS_REQUIRES_STEP_Fortran_FLAG; what it is set to is not looked at.
bool plGlobalUnixMakefileGenerator3::NeedRequiresStep(plTarget const& target)
{
  std::set<std::string> languages;
  target.GetLanguages(languages);
  for (std::string const& lang : languages) {
    std::string var = "PLON_NEEDS_REQUIRES_STEP_" + lang + "_FLAG";
    if (target.GetMakefile()->GetDefinition(var)) {
      return true;
    }
  }
  return false;
}

void plGlobalUnixMakefileGenerator3::AppendGlobalTargetDepends(std::vector<std::string>& depends,
                                                               plTarget& target)
{
  // Only direct dependencies are listed, as each "/all" goal brings its own with it. The path
  // comes from the dependency's directory generator, since that target may live in another
  // directory.
  for (plTarget* dep : this->GetTargetDirectDepends(target)) {
    plLocalUnixMakefileGenerator3* lg = AsUnix(dep->GetMakefile()->GetLocalGenerator());
    depends.push_back(lg->GetRelativeTargetDirectory(*dep) + "/all");
  }
}

// ---- Rules of the directory Makefiles ------------------------------------------------------

void plGlobalUnixMakefileGenerator3::WriteConvenienceRules(std::ostream& ruleFileStream,
                                                           std::set<std::string>& emitted)
{
  // The caller's set keeps a name from getting rules twice: the first target found under it wins,
  // and names put in beforehand are left to the caller. The name is entered before the type is
  // tested, so a target that gets no rules here still takes its name.
  std::vector<std::string> none;
  for (plLocalGenerator* gen : this->LocalGenerators) {
    plLocalUnixMakefileGenerator3* lg = AsUnix(gen);
    for (auto& entry : lg->GetMakefile()->GetTargets()) {
      plTarget& t = entry.second;
      std::string name = t.GetName();
      if (name.empty() || !emitted.insert(name).second || !IsBuildableType(t.GetType())) {
        continue;
      }
      lg->WriteDivider(ruleFileStream);
      ruleFileStream << "# Target rules for targets named " << name << "\n\n";

      // The plain name goes through Makefile2 and so builds the dependencies first. The "/fast"
      // goal below calls the target's rule file directly, without the dependencies and without
      // plon_check_build_system.
      std::vector<std::string> commands = { lg->GetGoalMakeCall(Makefile2Name, name.c_str()) };
      lg->WriteMakeRule(ruleFileStream,
                        "Build rule for target.",
                        name,
                        { "plon_check_build_system" },
                        commands,
                        true);

      std::string tdir = lg->GetRelativeTargetDirectory(t);
      commands = { lg->TargetBuildMakeCall(tdir, tdir + "/build") };
      lg->WriteMakeRule(
        ruleFileStream, "fast build rule for target.", name + "/fast", none, commands, true);

      if (t.NeedRelinkBeforeInstall(lg->GetConfigName().c_str())) {
        commands = { lg->TargetBuildMakeCall(tdir, tdir + "/preinstall") };
        lg->WriteMakeRule(ruleFileStream,
                          "Manual pre-install relink rule for target.",
                          name + "/preinstall",
                          none,
                          commands,
                          true);
      }
    }
  }
}

void plGlobalUnixMakefileGenerator3::WriteHelpRule(std::ostream& ruleFileStream,
                                                   plLocalUnixMakefileGenerator3* lg)
{
  std::vector<std::string> commands;
  lg->AppendEcho(commands, "The following are some of the valid targets for this Makefile:");
  lg->AppendEcho(commands, "... all (the default if no target is provided)");
  lg->AppendEcho(commands, "... clean");
  lg->AppendEcho(commands, "... depend");

  std::set<std::string> listed;
  bool top = !lg->GetParent();
  for (plLocalGenerator* gen : this->LocalGenerators) {
    // The help of the top directory lists the targets of the whole tree, that of any other
    // directory only its own.
    if (gen != lg && !top) {
      continue;
    }
    for (auto& entry : gen->GetMakefile()->GetTargets()) {
      plTarget::TargetType type = entry.second.GetType();
      // The type is tested before the name is entered, so a target of an unlisted kind does not
      // hide a later one of the same name. Global targets are shown too, although the loops above
      // write no rules for them.
      if ((IsBuildableType(type) || type == plTarget::GLOBAL_TARGET) &&
          listed.insert(entry.second.GetName()).second) {
        lg->AppendEcho(commands, std::string("... ") + entry.second.GetName());
      }
    }
  }
  // These extra names are taken from this directory alone, even at the top, and are not checked
  // against the names listed so far.
  for (std::string const& name : lg->GetHelpTargets()) {
    lg->AppendEcho(commands, "... " + name);
  }
  lg->WriteMakeRule(
    ruleFileStream, "Help Target", "help", std::vector<std::string>(), commands, true);
  ruleFileStream << "\n\n";
}
