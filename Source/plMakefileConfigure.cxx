// plMakefile: configured files and strings ("#plondefine" lines and variable references) and
// the search for module scripts in PLON_MODULE_PATH and the installation's modules directory.
#include "plMakefile.h"

#include "plFileReplacement.h"
#include "plGeneratedFileTemporaries.h"

#include "hosys/SystemTools.h"
#include "plSystemTools.h"

#include <fstream>
#include <sys/types.h>

std::string plMakefile::GetModulesFile(const char* filename)
{
  if (!filename) {
    return std::string();
  }
  std::string moduleInPlonModulePath;
  if (const char* modulePath = this->GetDefinition("PLON_MODULE_PATH")) {
    std::vector<std::string> dirs;
    plSystemTools::ExpandListArgument(modulePath, dirs);
    for (std::string dir : dirs) {
      plsys::SystemTools::ConvertToUnixSlashes(dir);
      dir += "/";
      dir += filename;
      if (plsys::SystemTools::FileExists(dir.c_str())) {
        moduleInPlonModulePath = dir;
        break;
      }
    }
  }

  std::string plonRoot;
  std::string moduleInPlonRoot;
  if (const char* root = this->GetDefinition("PLON_ROOT")) {
    plonRoot = root;
    moduleInPlonRoot = plonRoot + "/Modules/" + filename;
    plsys::SystemTools::ConvertToUnixSlashes(moduleInPlonRoot);
    if (!plsys::SystemTools::FileExists(moduleInPlonRoot.c_str())) {
      moduleInPlonRoot.clear();
    }
  }

  // A module of the installation that includes a sibling module must not pick up a user's
  // module of the same name by accident.
  if (!moduleInPlonModulePath.empty() && !moduleInPlonRoot.empty()) {
    const char* currentFile = this->GetDefinition("PLON_CURRENT_LIST_FILE");
    // The root as given may hold ".." or a trailing "/", and a sibling directory whose name
    // starts with the root's is not inside it.
    std::string const rootDir = plsys::SystemTools::CollapseFullPath(plonRoot.c_str()) + "/";
    if (currentFile && plsys::SystemTools::StringStartsWith(currentFile, rootDir.c_str())) {
      switch (this->GetPolicyStatus(plPolicies::PLP0017)) {
        case plPolicies::WARN: {
          std::string e = "File ";
          e += currentFile;
          e += " includes ";
          e += moduleInPlonModulePath;
          e += " (found via PLON_MODULE_PATH) which shadows ";
          e += moduleInPlonRoot;
          e += ". This may cause errors later on .\n";
          e += this->GetPolicyTable()->GetPolicyWarning(plPolicies::PLP0017);
          this->IssueMessage(plon::AUTHOR_WARNING, e);
          return moduleInPlonModulePath;
        }
        case plPolicies::OLD:
          return moduleInPlonModulePath;
        case plPolicies::REQUIRED_IF_USED:
        case plPolicies::REQUIRED_ALWAYS:
        case plPolicies::NEW:
        default:
          return moduleInPlonRoot;
      }
    }
  }

  return moduleInPlonModulePath.empty() ? moduleInPlonRoot : moduleInPlonModulePath;
}

void plMakefile::ConfigureString(const std::string& input,
                                 std::string& output,
                                 bool atOnly,
                                 bool escapeQuotes)
{
  // The marker lines are rewritten before any expansion, so values inserted by the expansion
  // are never taken for markers.
  std::string::size_type start = 0;
  while (start < input.size()) {
    std::string::size_type lf = input.find('\n', start);
    bool hasLF = lf != std::string::npos;
    std::string line = input.substr(start, hasLF ? lf - start : std::string::npos);
    start = hasLF ? lf + 1 : input.size();

    if (this->DefineLineRegex.find(line)) {
      std::string name = this->DefineLineRegex.group_text(1);
      if (plSystemTools::IsOff(this->GetDefinition(name))) {
        output += "/* #undef ";
        output += name;
        output += " */";
      } else {
        plsys::SystemTools::ReplaceString(line, "#plondefine", "#define");
        output += line;
      }
    } else if (this->Define01LineRegex.find(line)) {
      std::string name = this->Define01LineRegex.group_text(1);
      bool off = plSystemTools::IsOff(this->GetDefinition(name));
      plsys::SystemTools::ReplaceString(line, "#plondefine01", "#define");
      output += line;
      output += off ? " 0" : " 1";
    } else {
      output += line;
    }
    if (hasLF) {
      output += "\n";
    }
  }

  this->ExpandVariablesInString(output, escapeQuotes, true, atOnly, 0, -1, true, true);
}

namespace {

// Reports the output that could not be put in place, with errno's reason; 0.
int CannotWrite(std::string const& outfile)
{
  plSystemTools::Error("Could not write file for copy operation ",
                       (outfile + ": " + plsys::SystemTools::GetLastSystemError()).c_str());
  return 0;
}

// A copy of infile with mode perm in outfile's place, unless outfile holds the same already.  The
// copy is written beside and renamed over it, so that a short write keeps the old output; false
// after the report.
bool CopyIfDifferent(const char* infile, std::string const& outfile, mode_t perm)
{
  if (!plsys::SystemTools::FilesDiffer(infile, outfile.c_str())) {
    return true;
  }
  plFileReplacement replacement(outfile);
  if (!replacement.CopyFrom(infile) || !replacement.SetMode(perm) || !replacement.Commit()) {
    CannotWrite(outfile);
    return false;
  }
  return true;
}

} // namespace

int plMakefile::ConfigureFile(const char* infile,
                              const char* outfile,
                              bool copyonly,
                              bool atOnly,
                              bool escapeQuotes)
{
  if (!infile || !outfile) {
    return 0;
  }
  // Judge the place the file really lands in: "src/../x" is not inside "src".
  std::string fullOut = plsys::SystemTools::CollapseFullPath(outfile);
  if (!this->CanIWriteThisFile(fullOut.c_str())) {
    plSystemTools::Error("Attempt to write file: ", outfile, " into a source directory.");
    return 0;
  }
  if (!plsys::SystemTools::FileExists(infile)) {
    plSystemTools::Error("File ", infile, " does not exist.");
    return 0;
  }
  // A directory fails below with the usual read error; a pipe or device would block or never end.
  if (!plsys::SystemTools::FileIsDirectory(infile) && !plsys::SystemTools::FileIsRegular(infile)) {
    plSystemTools::Error("File ", infile, " is not a regular file.");
    return 0;
  }
  this->AddPlonDependFile(infile);

  std::string soutfile = outfile;
  plsys::SystemTools::ConvertToUnixSlashes(soutfile);
  // Named like a temporary of another output, it is still no leftover of that output's.
  plGeneratedFileTemporaries::Keep(soutfile);
  mode_t perm = 0;
  plsys::SystemTools::GetPermissions(infile, perm);
  std::string::size_type pos = soutfile.rfind('/');
  if (pos != std::string::npos) {
    std::string path = soutfile.substr(0, pos);
    plsys::SystemTools::MakeDirectory(path.c_str());
  }

  if (copyonly) {
    return CopyIfDifferent(infile, soutfile, perm) ? 1 : 0;
  }

  std::ifstream fin(infile);
  if (!fin) {
    plSystemTools::Error("Could not open file for read in copy operation ", infile);
    return 0;
  }
  std::string output;
  std::string inLine;
  std::string outLine;
  while (plsys::SystemTools::GetLineFromStream(fin, inLine)) {
    outLine.clear();
    this->ConfigureString(inLine, outLine, atOnly, escapeQuotes);
    output += outLine;
    output += "\n";
  }
  // A read error (a directory given as template, say) must not pass as an empty template.
  if (fin.bad()) {
    plSystemTools::Error("Could not open file for read in copy operation ", infile);
    return 0;
  }
  // Written beside the output, readable by its owner alone until it has the template's mode,
  // and renamed over the output only when it differs, so that an unchanged output keeps its
  // time and a short write keeps the old one.
  plFileReplacement replacement(soutfile);
  if (!replacement.Write(output)) {
    return CannotWrite(soutfile);
  }
  std::string const& written = replacement.GetTemporaryName();
  if (!plsys::SystemTools::FilesDiffer(written.c_str(), soutfile.c_str())) {
    plsys::SystemTools::SetPermissions(soutfile.c_str(), perm);
    return 1;
  }
  if (!replacement.SetMode(perm) || !replacement.Commit()) {
    return CannotWrite(soutfile);
  }
  return 1;
}
