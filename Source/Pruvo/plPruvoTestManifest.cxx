// Reading the test manifests of a build tree: the four commands that record tests and descend
// into subdirectories, run by a scratch interpreter that lives for one reading.
#include "Pruvo/plPruvoTestHandler.h"

#include "hosys/SystemTools.h"
#include "hosys/WorkingDirectory.h"
#include "plCommandBase.h"
#include "plGlobalGenerator.h"
#include "plLocalGenerator.h"
#include "plMakefile.h"
#include "plSystemTools.h"
#include "plon.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

// The common part of the manifest commands: the handler they record the tests in, which a
// clone takes over from its prototype, and the reading of a directory's manifest.
class plPruvoManifestCommand : public plCommand
{
public:
  // The default argument lets a clone be made without a handler; CopyLinksTo fills it in. The
  // commands use Handler without testing it, so it must be set before InitialPass runs.
  explicit plPruvoManifestCommand(plPruvoTestHandler* handler = nullptr)
    : Handler(handler)
  {
  }
  const char* GetTerseDocumentation() override { return ""; }
  const char* GetFullDocumentation() override { return ""; }

protected:
  // Gives a clone the handler; plLinkedCommandBase calls it.
  void CopyLinksTo(plPruvoManifestCommand& clone) const { clone.Handler = this->Handler; }
  // False with the command's error when fewer than least arguments are given.
  bool HasArguments(std::vector<std::string> const& args, size_t least)
  {
    if (args.size() >= least) {
      return true;
    }
    this->SetError("called with incorrect number of arguments");
    return false;
  }
  // Reads the manifest of one directory while it is the working directory; false with the
  // command's error when that manifest cannot be read.
  bool ReadDirectory(const std::string& dir)
  {
    // The directory has to stay current until ReadListFile returns: ChooseManifest tests bare file
    // names, AddTest records the current directory as the test's, and nested subdirectory commands
    // build their paths from it.
    plsys::WorkingDirectory cwd;
    cwd.Change(dir);
    const char* manifest = plPruvoTestHandler::ChooseManifest();
    // A directory without a manifest is no error; it just contributes no tests.
    if (!manifest) {
      return true;
    }
    std::string path = dir + "/" + manifest;
    bool ok =
      this->GetMakefile()->ReadListFile(this->GetMakefile()->GetCurrentListFile(), path.c_str());
    if (!ok) {
      this->SetError("Could not find include file: " + path);
    }
    return ok;
  }

  plPruvoTestHandler* Handler;
};

class plPruvoAddTestCommand
  : public plLinkedCommandBase<plPruvoAddTestCommand, plPruvoManifestCommand>
{
public:
  using plLinkedCommandBase::plLinkedCommandBase;
  static constexpr const char* ClassName = "plPruvoAddTestCommand";
  const char* GetName() override { return "ADD_TEST"; }
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus&) override
  {
    // The test name and its program are the least that is needed. The count is checked first
    // because AddTest reads args[0] without a check of its own.
    return this->HasArguments(args, 2) && this->Handler->AddTest(args);
  }
};

class plPruvoSetTestsPropertiesCommand
  : public plLinkedCommandBase<plPruvoSetTestsPropertiesCommand, plPruvoManifestCommand>
{
public:
  using plLinkedCommandBase::plLinkedCommandBase;
  static constexpr const char* ClassName = "plPruvoSetTestsPropertiesCommand";
  const char* GetName() override { return "SET_TESTS_PROPERTIES"; }
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus&) override
  {
    // No count is checked here: the handler looks for the PROPERTIES word itself and returns false
    // when it is absent, which also covers an empty argument list.
    return this->Handler->SetTestsProperties(args);
  }
};

class plPruvoSubdirCommand
  : public plLinkedCommandBase<plPruvoSubdirCommand, plPruvoManifestCommand>
{
public:
  using plLinkedCommandBase::plLinkedCommandBase;
  static constexpr const char* ClassName = "plPruvoSubdirCommand";
  const char* GetName() override { return "subdirs"; }
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus&) override
  {
    if (!this->HasArguments(args, 1)) {
      return false;
    }
    // Taken once, before any manifest is read, so that every relative argument is resolved against
    // the directory of the manifest that holds this command.
    std::string cwd = plsys::SystemTools::GetCurrentWorkingDirectory();
    for (const std::string& arg : args) {
      std::string dir = plsys::SystemTools::FileIsFullPath(arg.c_str()) ? arg : cwd + "/" + arg;
      // A directory that does not exist is passed over and the next argument is tried, whereas a
      // manifest that cannot be read ends the command and leaves the remaining arguments unread.
      if (!plsys::SystemTools::FileIsDirectory(dir.c_str())) {
        continue;
      }
      if (!this->ReadDirectory(dir)) {
        return false;
      }
    }
    return true;
  }
};

class plPruvoAddSubdirectoryCommand
  : public plLinkedCommandBase<plPruvoAddSubdirectoryCommand, plPruvoManifestCommand>
{
public:
  using plLinkedCommandBase::plLinkedCommandBase;
  static constexpr const char* ClassName = "plPruvoAddSubdirectoryCommand";
  const char* GetName() override { return "add_subdirectory"; }
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus&) override
  {
    if (!this->HasArguments(args, 1)) {
      return false;
    }
    std::string cwd = plsys::SystemTools::GetCurrentWorkingDirectory();
    // The generator writes the build directory as the second argument; a lone argument is
    // that directory itself.
    const std::string& name = args.size() >= 2 ? args[1] : args[0];
    std::string dir = cwd + "/" + name;
    if (!plsys::SystemTools::FileExists(dir.c_str())) {
      return true;
    }
    return this->ReadDirectory(dir);
  }
};

// Reads the number at the start of the text and ignores what follows: "2.5x" gives 2.5, and text
// that starts with no number gives 0.
float LeadingFloat(const std::string& text)
{
  return static_cast<float>(std::atof(text.c_str()));
}

} // namespace

// Looks in the current directory, so callers change into the wanted one first. When both files
// exist, PruvoTestfile.plon wins. The result is a string literal, or null when neither exists.
const char* plPruvoTestHandler::ChooseManifest()
{
  if (plsys::SystemTools::FileExists("PruvoTestfile.plon")) {
    return "PruvoTestfile.plon";
  }
  if (plsys::SystemTools::FileExists("VoskTestfile.txt")) {
    return "VoskTestfile.txt";
  }
  return nullptr;
}

// Runs the manifest of the current directory, and through the subdirectory commands those below
// it, to fill TestRecords. It appends to the records and does not clear them. Nothing is returned,
// so a caller sees the outcome in TestRecords.
void plPruvoTestHandler::GetListOfTests()
{
  if (!this->IncludeLabelText.empty()) {
    this->IncludeLabelPattern.compile(this->IncludeLabelText.c_str());
  }
  if (!this->ExcludeLabelText.empty()) {
    this->ExcludeLabelPattern.compile(this->ExcludeLabelText.c_str());
  }
  // AddTest matches names while the manifests are being read, so the name patterns must be
  // compiled before ReadListFile is called. An empty text leaves its pattern as it was.
  if (!this->IncludeNameText.empty()) {
    this->IncludeNamePattern.compile(this->IncludeNameText.c_str());
  }
  if (!this->ExcludeNameText.empty()) {
    this->ExcludeNamePattern.compile(this->ExcludeNameText.c_str());
  }
  plPruvoLog(this->TestDriver, HANDLER_VERBOSE_OUTPUT, "Constructing a list of tests" << std::endl);
  plon pl;
  plGlobalGenerator gg;
  gg.SetPlonInstance(&pl);
  // Declared after the generator that creates it, so it is destroyed first.
  std::unique_ptr<plLocalGenerator> lg(gg.CreateLocalGenerator());
  plMakefile* mf = lg->GetMakefile();
  // Defined before the reading starts, so that a manifest can choose its tests by configuration.
  mf->AddDefinition("PRUVO_CONFIGURATION_TYPE", this->TestDriver->GetConfigType().c_str());
  pl.AddCommand(new plPruvoAddTestCommand(this));
  pl.AddCommand(new plPruvoSubdirCommand(this));
  pl.AddCommand(new plPruvoAddSubdirectoryCommand(this));
  pl.AddCommand(new plPruvoSetTestsPropertiesCommand(this));

  const char* manifest = ChooseManifest();
  if (!manifest || !mf->ReadListFile(nullptr, manifest)) {
    return;
  }
  // An error leaves out only the closing message; tests recorded up to then stay in TestRecords.
  if (plSystemTools::GetErrorOccuredFlag()) {
    return;
  }
  plPruvoLog(
    this->TestDriver, HANDLER_VERBOSE_OUTPUT, "Done constructing a list of tests" << std::endl);
}

// Returns true for a skipped test as well, so that the reading of the manifest goes on. A test
// that is ignored, or excluded first, leaves no record, while one that fails the later name
// filters is recorded with SelectedByName false and keeps its place in TestRecords.
bool plPruvoTestHandler::AddTest(const std::vector<std::string>& args)
{
  const std::string& name = args[0];
  plPruvoLog(this->TestDriver, DEBUG, "Add test: " << name << std::endl);
  // The pattern may match anywhere in the name: "net" also drops "subnet".
  if (this->ExcludeNamesOn && this->ExcludeNamesFirst && this->ExcludeNamePattern.find(name)) {
    return true;
  }
  for (const std::string& ignored : this->IgnoredTestNames) {
    if (ignored == name) {
      plPruvoLog(this->TestDriver,
                 HANDLER_VERBOSE_OUTPUT,
                 (this->MemoryCheckMode ? "Ignore memcheck: " : "Ignore test: ")
                   << name << std::endl);
      return true;
    }
  }
  plPruvoTestProperties test;
  test.Name = name;
  // The whole list is kept, so the name is at index 0 and the program at index 1.
  test.Arguments = args;
  test.WorkingDirectory = plsys::SystemTools::GetCurrentWorkingDirectory();
  test.ManifestDirectory = test.WorkingDirectory;
  plPruvoLog(this->TestDriver, DEBUG, "Set test directory: " << test.WorkingDirectory << std::endl);
  // Exclusion is tried only on names that pass the include pattern. With include "io" and exclude
  // "slow", "io_fast" stays selected, while "net_fast" fails the first test and "io_slow" the
  // second.
  if (this->IncludeNamesOn && !this->IncludeNamePattern.find(name)) {
    test.SelectedByName = false;
  } else if (this->ExcludeNamesOn && !this->ExcludeNamesFirst &&
             this->ExcludeNamePattern.find(name)) {
    test.SelectedByName = false;
  }
  // Must come before push_back, because the current size is the position the new record will get:
  // 0 for the first test. Records must not be reordered or erased while this index is in use.
  this->RecordsByName.emplace(name, this->TestRecords.size());
  this->TestRecords.push_back(std::move(test));
  return true;
}

namespace {

// Sets one property on one test. A key that is not listed here is ignored without a message.
// Patterns add to those already present, while single values such as TIMEOUT replace the earlier
// one.
void ApplyProperty(plPruvoTestHandler::plPruvoTestProperties& t,
                   const std::string& key,
                   const std::string& val)
{
  auto list = [&val](std::vector<std::string>& into) {
    plSystemTools::ExpandListArgument(val, into);
  };
  auto patterns = [&val](std::vector<std::pair<plsys::RegularExpression, std::string>>& into) {
    std::vector<std::string> items;
    plSystemTools::ExpandListArgument(val, items);
    for (const std::string& item : items) {
      into.emplace_back(plsys::RegularExpression(item.c_str()), item);
    }
  };
  if (key == "WILL_FAIL") {
    t.WillFail = plSystemTools::IsOn(val.c_str());
  } else if (key == "ATTACHED_FILES") {
    list(t.AttachedFiles);
  } else if (key == "ATTACHED_FILES_ON_FAIL") {
    list(t.AttachedFilesOnFail);
  } else if (key == "RESOURCE_LOCK") {
    std::vector<std::string> items;
    plSystemTools::ExpandListArgument(val, items);
    t.ResourceLocks.insert(items.begin(), items.end());
  } else if (key == "TIMEOUT") {
    // TimeoutSet tells an explicit time-out of 0 from the default, which is 0 too.
    t.Timeout = std::atof(val.c_str());
    t.TimeoutSet = true;
  } else if (key == "COST") {
    t.Cost = LeadingFloat(val);
  } else if (key == "REQUIRED_FILES") {
    list(t.RequiredFiles);
  } else if (key == "RUN_SERIAL") {
    t.RunSerial = plSystemTools::IsOn(val.c_str());
  } else if (key == "FAIL_REGULAR_EXPRESSION") {
    patterns(t.FailRegularExpressions);
  } else if (key == "PROCESSORS") {
    // Never less than one processor: "4" gives 4, while "0", "-2" and text without a number give
    // 1.
    t.Processors = std::max(1, std::atoi(val.c_str()));
  } else if (key == "DEPENDS") {
    list(t.Depends);
  } else if (key == "ENVIRONMENT") {
    list(t.Environment);
  } else if (key == "LABELS") {
    list(t.Labels);
  } else if (key == "MEASUREMENT") {
    // Only the first equals sign separates: "size=a=b" stores "a=b" under "size". A name alone
    // gets the value "1", and a repeated name replaces the earlier value.
    size_t eq = val.find('=');
    if (eq == std::string::npos) {
      t.Measurements[val] = "1";
    } else {
      t.Measurements[val.substr(0, eq)] = val.substr(eq + 1);
    }
  } else if (key == "PASS_REGULAR_EXPRESSION") {
    patterns(t.PassRegularExpressions);
  } else if (key == "WORKING_DIRECTORY") {
    // Made absolute here, once: the scheduler and the child both change into it.
    t.WorkingDirectory = plsys::SystemTools::FileIsFullPath(val.c_str())
      ? val
      : plsys::SystemTools::CollapseFullPath(val.c_str(), t.ManifestDirectory.c_str());
  }
}

} // namespace

// Takes test names, the word PROPERTIES, then pairs of key and value. For A B PROPERTIES COST 2
// RUN_SERIAL ON, the first round sets COST on A and B and the second RUN_SERIAL. A test must have
// been added before this call; names without a record are passed over.
bool plPruvoTestHandler::SetTestsProperties(const std::vector<std::string>& args)
{
  auto props = std::find(args.begin(), args.end(), "PROPERTIES");
  if (props == args.end()) {
    return false;
  }
  // Both ends are checked because the step is two: a last key without a value is dropped, and the
  // iterator cannot move beyond the end.
  for (auto it = props + 1; it != args.end() && it + 1 != args.end(); it += 2) {
    for (auto name = args.begin(); name != props; ++name) {
      // A name may have been added more than once; all its records get the property.
      auto range = this->RecordsByName.equal_range(*name);
      for (auto r = range.first; r != range.second; ++r) {
        ApplyProperty(this->TestRecords[r->second], *it, *(it + 1));
      }
    }
  }
  return true;
}
