#include "plAddSubDirectoryCommand.h"

#include "hosys/SystemTools.h"
#include "plMakefile.h"

bool plAddSubDirectoryCommand::InitialPass(std::vector<std::string> const& args, plExecutionStatus&)
{
  if (args.empty()) {
    this->SetError("called with incorrect number of arguments");
    return false;
  }
  const std::string& srcArg = args[0];
  std::string binArg;
  bool excludeFromAll = false;
  for (auto i = args.begin() + 1; i != args.end(); ++i) {
    if (*i == "EXCLUDE_FROM_ALL") {
      excludeFromAll = true;
    } else if (binArg.empty()) {
      binArg = *i;
    } else {
      this->SetError("called with incorrect number of arguments");
      return false;
    }
  }

  const std::string currentSrc = this->Makefile->GetStartDirectory();
  const std::string currentBin = this->Makefile->GetStartOutputDirectory();
  std::string srcPath =
    plsys::SystemTools::FileIsFullPath(srcArg.c_str()) ? srcArg : currentSrc + "/" + srcArg;
  if (!plsys::SystemTools::FileIsDirectory(srcPath.c_str())) {
    this->SetError("given source \"" + srcArg + "\" which is not an existing directory.");
    return false;
  }
  srcPath = plsys::SystemTools::CollapseFullPath(srcPath.c_str());

  std::string binPath;
  if (binArg.empty()) {
    // Only a directory below the current source directory has an obvious place in the build
    // tree: the same relative path below the current binary directory.  Matching whole
    // leading components keeps a look-alike such as "/src-extra" for "/src" out, so no build
    // file lands outside the build tree.
    std::string prefix = currentSrc;
    if (prefix.empty() || prefix.back() != '/') {
      prefix += '/';
    }
    if (srcPath != currentSrc && srcPath.compare(0, prefix.size(), prefix) != 0) {
      this->SetError("not given a binary directory but the given source directory \"" + srcPath +
                     "\" is not a subdirectory of \"" + currentSrc +
                     "\".  When specifying an out-of-tree source a binary directory must be "
                     "explicitly specified.");
      return false;
    }
    binPath = currentBin;
    if (srcPath != currentSrc) {
      binPath += "/" + srcPath.substr(prefix.size());
    }
  } else {
    binPath =
      plsys::SystemTools::FileIsFullPath(binArg.c_str()) ? binArg : currentBin + "/" + binArg;
  }
  binPath = plsys::SystemTools::CollapseFullPath(binPath.c_str());

  this->Makefile->AddSubDirectory(srcPath.c_str(), binPath.c_str(), excludeFromAll, false, true);
  return true;
}
