#include "plIncludeCommand.h"

#include "plMakefile.h"
#include "plSystemTools.h"

bool plIncludeCommand::InitialPass(std::vector<std::string> const& args, plExecutionStatus&)
{
  if (args.empty() || args.size() > 4) {
    this->SetError("called with wrong number of arguments.  Include only takes one file.");
    return false;
  }
  bool optional = false;
  bool noPolicyScope = false;
  std::string fname = args[0];
  std::string resultVarName;

  for (std::size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "OPTIONAL") {
      if (optional) {
        this->SetError("called with invalid arguments: OPTIONAL used twice");
        return false;
      }
      optional = true;
    } else if (args[i] == "RESULT_VARIABLE") {
      if (!resultVarName.empty()) {
        this->SetError("called with invalid arguments: only one result variable allowed");
        return false;
      }
      if (++i < args.size()) {
        resultVarName = args[i];
      } else {
        this->SetError("called with no value for RESULT_VARIABLE.");
        return false;
      }
    } else if (args[i] == "NO_POLICY_SCOPE") {
      noPolicyScope = true;
    } else if (i > 1) {
      // The word right after the file name is tolerated for compatibility.
      this->SetError("called with invalid argument: " + args[i]);
      return false;
    }
  }

  if (!plsys::SystemTools::FileIsFullPath(fname.c_str())) {
    std::string module = fname + ".plon";
    std::string mfile = this->Makefile->GetModulesFile(module.c_str());
    if (!mfile.empty()) {
      fname = mfile;
    }
  }
  std::string fullFilePath;
  // Copied: reading the file changes the directory's current list file.
  std::string parent = this->Makefile->GetCurrentListFile();
  bool readit =
    this->Makefile->ReadListFile(parent.c_str(), fname.c_str(), &fullFilePath, noPolicyScope);

  if (!resultVarName.empty()) {
    this->Makefile->AddDefinition(resultVarName, readit ? fullFilePath.c_str() : "NOTFOUND");
  }

  if (!optional && !readit && !plSystemTools::GetFatalErrorOccured()) {
    this->SetError("could not find load file:\n  " + fname);
    return false;
  }
  return true;
}
