#include "plDepends.h"

#include "hosys/SystemTools.h"
#include "plFileTimeComparison.h"
#include "plGeneratedFileStream.h"
#include "plLocalGenerator.h"
#include "plLocalUnixMakefileGenerator3.h"
#include "plMakefile.h"
#include "plSystemTools.h"

#include <fstream>
#include <istream>
#include <ostream>

namespace {

// Lines of "depend.internal" longer than this end the reading, as a read failure.
const std::string::size_type LineBufferSize = 16384;

std::string Quoted(const std::string& s)
{
  return "\"" + s + "\"";
}

} // namespace

plDepends::plDepends(plLocalGenerator* lg, const char* targetDir)
  : LocalGenerator(lg)
  , TargetDirectory(targetDir ? targetDir : "")
{
}

plDepends::~plDepends() = default;

bool plDepends::Write(std::ostream& makeDepends, std::ostream& internalDepends)
{
  std::vector<std::string> pairs;
  if (this->LocalGenerator) {
    std::string var = "PLON_DEPENDS_CHECK_" + this->Language;
    if (const char* list = this->LocalGenerator->GetMakefile()->GetDefinition(var)) {
      plSystemTools::ExpandListArgument(list, pairs);
    }
  }
  for (size_t i = 0; i + 1 < pairs.size(); i += 2) {
    std::string const& src = pairs[i];
    // The record keeps the object as a file name; the scanners put it into make syntax
    // where they write rules, so that an object with a blank or "#" in its path is still
    // found by the next check.
    std::string obj = this->LocalGenerator->Convert(
      pairs[i + 1].c_str(), plLocalGenerator::ROOT_HOME_OUTPUT, plLocalGenerator::FORMAT_UNCHANGED);
    if (!this->WriteDependencies(src.c_str(), obj.c_str(), makeDepends, internalDepends)) {
      return false;
    }
  }
  return this->Finalize(makeDepends, internalDepends);
}

bool plDepends::Check(const char* makeFile, const char* internalFile, DependencyMap& validDeps)
{
  std::ifstream fin(internalFile);
  this->RecordFile = internalFile;
  bool const okay = fin && this->CheckDependencies(fin, validDeps);
  this->RecordFile = nullptr;
  if (!okay) {
    this->Clear(makeFile);
    fin.close();
    plsys::SystemTools::RemoveFile(internalFile);
    return false;
  }
  return true;
}

bool plDepends::Clear(const char* file)
{
  if (this->Verbose) {
    plSystemTools::Stdout(("Clearing dependencies in " + Quoted(file) + ".\n").c_str());
  }
  // A name of its own: the check of two builds of one tree may clear at once.
  plGeneratedFileStream depFileStream;
  depFileStream.SetUniqueTemporaryName(true);
  depFileStream.Open(file);
  depFileStream << "# Empty dependencies file\n"
                << "# This may be replaced when dependencies are built." << std::endl;
  depFileStream.Close();
  return !depFileStream.fail();
}

bool plDepends::WriteDependencies(const char*, const char*, std::ostream&, std::ostream&)
{
  return false;
}

bool plDepends::Finalize(std::ostream&, std::ostream&)
{
  return true;
}

bool plDepends::CheckDependencies(std::istream& internalDepends, DependencyMap& validDeps)
{
  bool okay = true;
  bool dependerExists = false;
  std::string depender;
  DependencyVector* current = nullptr;
  std::string line;
  while (std::getline(internalDepends, line)) {
    if (line.size() > LineBufferSize - 1) {
      // A record that cannot be read in full cannot vouch for the objects after this line.
      okay = false;
      break;
    }
    if (line.empty() || line[0] == '#' || line[0] == '\r') {
      continue;
    }
    if (line.back() == '\r') {
      line.pop_back();
    }
    if (line[0] != ' ') {
      depender = line;
      dependerExists = plsys::SystemTools::FileExists(depender.c_str());
      current = &(validDeps[depender] = DependencyVector());
      continue;
    }
    std::string dependee = line.substr(1);
    if (current) {
      current->push_back(dependee);
    }

    bool regenerate = false;
    if (this->IsOutputToRemake(dependee)) {
      continue;
    }
    if (!plsys::SystemTools::FileExists(dependee.c_str())) {
      regenerate = true;
      if (this->Verbose) {
        plSystemTools::Stdout(("Dependee " + Quoted(dependee) + " does not exist for depender " +
                               Quoted(depender) + ".\n")
                                .c_str());
      }
    } else if (dependerExists) {
      int result = 0;
      if (!this->FileComparison ||
          !this->FileComparison->FileTimeCompare(depender.c_str(), dependee.c_str(), &result) ||
          result < 0) {
        regenerate = true;
        if (this->Verbose) {
          plSystemTools::Stdout(
            ("Dependee " + Quoted(dependee) + " is newer than depender " + Quoted(depender) + ".\n")
              .c_str());
        }
      }
    } else if (this->RecordFile && this->FileComparison) {
      // An object that is not there (removed here once its dependees changed, then its
      // compile failed) is vouched for by the record alone: a dependee changed since the
      // record was written, its source above all, may now include other files.
      int result = 0;
      if (!this->FileComparison->FileTimeCompare(this->RecordFile, dependee.c_str(), &result) ||
          result < 0) {
        regenerate = true;
        if (this->Verbose) {
          plSystemTools::Stdout(("Dependee " + Quoted(dependee) +
                                 " is newer than the dependency record of depender " +
                                 Quoted(depender) + ".\n")
                                  .c_str());
        }
      }
    }
    if (regenerate) {
      okay = false;
      if (current) {
        validDeps.erase(depender);
        current = nullptr;
      }
      if (dependerExists) {
        // The object must be rebuilt: its dependees changed under it.
        plsys::SystemTools::RemoveFile(depender.c_str());
        dependerExists = false;
      }
    }
  }
  return okay;
}

void plDepends::SetIncludePathFromLanguage(const char* lang)
{
  if (!this->LocalGenerator) {
    return;
  }
  std::string var = "PLON_";
  var += lang;
  var += "_INCLUDE_PATH";
  if (const char* path = this->LocalGenerator->GetMakefile()->GetDefinition(var)) {
    plSystemTools::ExpandListArgument(path, this->IncludePath);
  }
}

std::string plDepends::ConvertToMakePath(const std::string& path) const
{
  return plLocalUnixMakefileGenerator3::EscapeMakeRuleText(
    this->LocalGenerator->Convert(
      path, plLocalGenerator::ROOT_HOME_OUTPUT, plLocalGenerator::FORMAT_MAKEFILE),
    plsys::SystemTools::FileIsFullPath(path.c_str()));
}

bool plDepends::IsOutputToRemake(const std::string& dependee) const
{
  if (!this->OutputsToRemake || this->OutputsToRemake->empty()) {
    return false;
  }
  // A header found through the include directory "." is recorded relative to the top of the
  // build tree, where the check runs.
  return this->OutputsToRemake->count(dependee) != 0 ||
    this->OutputsToRemake->count(plsys::SystemTools::CollapseFullPath(dependee.c_str())) != 0;
}
