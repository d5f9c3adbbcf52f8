// The checks that the generated build system runs at the start of every build to decide whether
// it must be generated again.  Every file that cannot be found, read or compared counts as out
// of date: at worst the build generates again, it never fails here.
#include "plon.h"

#include "hosys/SystemTools.h"
#include "plFileTimeComparison.h"
#include "plGlobalGenerator.h"
#include "plLocalGenerator.h"
#include "plMakefile.h"
#include "plSystemTools.h"

#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

// The verdicts are for the person watching a verbose build only.
class plonCheckReporter
{
public:
  plonCheckReporter()
    : Verbose(plsys::SystemTools::GetEnv("VERBOSE") &&
              !plsys::SystemTools::GetEnv("PLON_NO_VERBOSE"))
  {
  }
  bool IsVerbose() const { return this->Verbose; }
  // Always 1: "generate again".
  int Rerun(const std::string& text) const
  {
    if (this->Verbose) {
      std::string line = text + "\n";
      plSystemTools::Stdout(line.c_str());
    }
    return 1;
  }

private:
  bool Verbose;
};

// Clears the process-wide error flags for its life and then puts back what was set before.
class plonErrorFlagsGuard
{
public:
  plonErrorFlagsGuard()
    : Error(plSystemTools::GetErrorOccuredFlag() && !plSystemTools::GetFatalErrorOccured())
    , Fatal(plSystemTools::GetFatalErrorOccured())
  {
    plSystemTools::ResetErrorOccuredFlag();
  }
  ~plonErrorFlagsGuard()
  {
    plSystemTools::ResetErrorOccuredFlag();
    if (this->Error) {
      plSystemTools::SetErrorOccured();
    }
    if (this->Fatal) {
      plSystemTools::SetFatalErrorOccured();
    }
  }
  plonErrorFlagsGuard(const plonErrorFlagsGuard&) = delete;
  plonErrorFlagsGuard& operator=(const plonErrorFlagsGuard&) = delete;

private:
  bool Error;
  bool Fatal;
};

} // namespace

int plon::CheckBuildSystem()
{
  plonCheckReporter report;

  if (this->CheckBuildSystemArgument.empty()) {
    return report.Rerun("Re-run plon no build system arguments");
  }
  const char* checkFile = this->CheckBuildSystemArgument.c_str();
  if (!plsys::SystemTools::FileExists(checkFile)) {
    return report.Rerun("Re-run plon missing file: " + this->CheckBuildSystemArgument);
  }

  // The check file is read by a driver of its own, so that nothing it sets reaches this one.
  // Declaration order makes the interpreter go first, then the generator, then the driver.
  plon pl;
  plGlobalGenerator gg;
  gg.SetPlonInstance(&pl);
  std::unique_ptr<plLocalGenerator> lg(gg.CreateLocalGenerator());
  plMakefile* mf = lg ? lg->GetMakefile() : nullptr;
  // An error earlier in this run (a preload script) must still fail it, and only the
  // configure that follows can say so.
  bool earlierErrors = plSystemTools::GetErrorOccuredFlag();
  // Errors of the check file only mean "generate again"; left in the process-wide flags they
  // would make the configure that follows fail.
  plonErrorFlagsGuard flags;
  bool readOk = mf && mf->ReadListFile(0, checkFile);
  if (!readOk || earlierErrors || plSystemTools::GetErrorOccuredFlag()) {
    return report.Rerun("Re-run plon error reading : " + this->CheckBuildSystemArgument);
  }

  if (this->ClearBuildSystem) {
    const char* genName = mf->GetDefinition("PLON_DEPENDS_GENERATOR");
    if (!genName || !*genName) {
      genName = "Unix Makefiles";
    }
    std::unique_ptr<plGlobalGenerator> ggd(this->CreateGlobalGenerator(genName));
    if (ggd) {
      std::unique_ptr<plLocalGenerator> lgd(ggd->CreateLocalGenerator());
      if (lgd) {
        lgd->ClearDependencies(mf, report.IsVerbose());
      }
    }
  }

  if (const char* productStr = mf->GetDefinition("PLON_MAKEFILE_PRODUCTS")) {
    std::vector<std::string> products;
    plSystemTools::ExpandListArgument(productStr, products);
    for (std::string const& p : products) {
      // A dangling link is a byproduct all the same.
      if (!plsys::SystemTools::FileExists(p.c_str()) &&
          !plsys::SystemTools::FileIsSymlink(p.c_str())) {
        return report.Rerun("Re-run plon, missing byproduct: " + p);
      }
    }
  }

  std::vector<std::string> depends;
  std::vector<std::string> outputs;
  const char* dependsStr = mf->GetDefinition("PLON_MAKEFILE_DEPENDS");
  const char* outputsStr = mf->GetDefinition("PLON_MAKEFILE_OUTPUTS");
  if (dependsStr && outputsStr) {
    plSystemTools::ExpandListArgument(dependsStr, depends);
    plSystemTools::ExpandListArgument(outputsStr, outputs);
  }
  if (depends.empty() || outputs.empty()) {
    return report.Rerun("Re-run plon no PLON_MAKEFILE_DEPENDS or PLON_MAKEFILE_OUTPUTS :");
  }

  plFileTimeComparison ownComparison;
  plFileTimeComparison* ftc = this->FileTimeComparison ? this->FileTimeComparison : &ownComparison;

  std::string depNewest = depends[0];
  for (std::size_t i = 1; i < depends.size(); ++i) {
    int result = 0;
    if (!ftc->FileTimeCompare(depNewest.c_str(), depends[i].c_str(), &result)) {
      return report.Rerun("Re-run plon: build system dependency is missing");
    }
    if (result < 0) {
      depNewest = depends[i];
    }
  }

  std::string outOldest = outputs[0];
  for (std::size_t i = 1; i < outputs.size(); ++i) {
    int result = 0;
    if (!ftc->FileTimeCompare(outOldest.c_str(), outputs[i].c_str(), &result)) {
      return report.Rerun("Re-run plon: build system output is missing");
    }
    if (result > 0) {
      outOldest = outputs[i];
    }
  }

  int result = 0;
  if (ftc->FileTimeCompare(outOldest.c_str(), depNewest.c_str(), &result) && result >= 0) {
    return 0;
  }
  return report.Rerun("Re-run plon file: " + outOldest + " older than: " + depNewest);
}

bool plonCheckStampFile(const char* stampName)
{
  std::string stampDepends = stampName;
  stampDepends += ".depend";
  // A directory opens like a file but reads as empty, which would pass every stamp.
  std::ifstream fin;
  if (!plsys::SystemTools::FileIsDirectory(stampDepends.c_str())) {
    fin.open(stampDepends.c_str(), std::ios::in | std::ios::binary);
  }
  if (!fin.is_open()) {
    std::cout << "Plon is re-running because " << stampName << " dependency file is missing.\n";
    return false;
  }

  plFileTimeComparison ftc;
  std::string dep;
  while (plsys::SystemTools::GetLineFromStream(fin, dep)) {
    if (dep.empty() || dep[0] == '#') {
      continue;
    }
    int result = 0;
    if (!ftc.FileTimeCompare(stampDepends.c_str(), dep.c_str(), &result) || result < 0) {
      std::cout << "Plon is re-running because " << stampName << " is out-of-date.\n"
                << "  the file '" << dep << "'\n"
                << "  is newer than '" << stampDepends << "'\n"
                << "  result='" << result << "'\n";
      return false;
    }
  }

  // A fresh time on the stamp makes the build tool see it newer than its inputs again.
  std::ofstream stamp(stampName, std::ios::out | std::ios::trunc);
  if (stamp) {
    stamp << "# Plon generation timestamp file this directory.\n";
    stamp.close();
  }
  if (!stamp) {
    plSystemTools::Error("Cannot restore timestamp ", stampName);
    return false;
  }
  std::cout << "Plon does not need to re-run because " << stampName << " is up-to-date.\n";
  return true;
}

bool plonCheckStampList(const char* stampList)
{
  if (!plsys::SystemTools::FileExists(stampList)) {
    std::cout << "Plon is re-running because generate.stamp.list "
              << "is missing.\n";
    return false;
  }
  std::ifstream fin;
  if (!plsys::SystemTools::FileIsDirectory(stampList)) {
    fin.open(stampList, std::ios::in | std::ios::binary);
  }
  if (!fin.is_open()) {
    std::cout << "Plon is re-running because generate.stamp.list "
              << "could not be read.\n";
    return false;
  }
  std::string stamp;
  while (plsys::SystemTools::GetLineFromStream(fin, stamp)) {
    if (!plonCheckStampFile(stamp.c_str())) {
      return false;
    }
  }
  return true;
}
