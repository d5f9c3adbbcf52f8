/*
 * Turns directory names into pairs of source and build paths and hands them to the makefile, with
 * the keyword flags seen so far. A name is looked up under the current source directory first,
 * then as given. The build path must pass the build tree check before the pair is added. A failing
 * name makes the result false, but the loop goes on.
 */
#include "plSubdirCommand.h"

#include "hosys/SystemTools.h"
#include "plMakefile.h"

bool plSubdirCommand::InitialPass(std::vector<std::string> const& args, plExecutionStatus&)
{
  if (args.empty()) {
    this->SetError("called with incorrect number of arguments");
    return false;
  }
  bool result = true;
  bool excludeFromAll = false;
  bool preorder = false;
  const std::string currentSrc = this->Makefile->GetStartDirectory();
  const std::string currentBin = this->Makefile->GetStartOutputDirectory();
  const std::string topBin = this->Makefile->GetHomeOutputDirectory();
  for (const std::string& arg : args) {
    // The flag is not reset: in "a EXCLUDE_FROM_ALL b c" it holds for b and c, not for a.
    if (arg == "EXCLUDE_FROM_ALL") {
      excludeFromAll = true;
      continue;
    }
    if (arg == "PREORDER") {
      preorder = true;
      continue;
    }
    std::string srcPath = currentSrc + "/" + arg;
    std::string binPath;
    if (plsys::SystemTools::FileIsDirectory(srcPath.c_str())) {
      binPath = currentBin + "/" + arg;
    } else if (plsys::SystemTools::FileIsDirectory(arg.c_str())) {
      srcPath = arg;
      // Only the last component is kept: "/ext/foo" is built in "foo" under the current output
      // directory.
      binPath = currentBin + "/" + plsys::SystemTools::GetFilenameName(arg);
    } else {
      // The other directories are still added; the last failure is the one named.
      this->SetError("Incorrect SUBDIRS command. Directory: " + arg + " does not exists.");
      result = false;
      continue;
    }
    // A name such as "../x" would put the child's build files beside the build tree.
    std::string fullBin = plsys::SystemTools::CollapseFullPath(binPath.c_str());
    // The collapsed path serves this check and its message; AddSubDirectory gets binPath as built
    // above.
    if (!plsys::SystemTools::IsSubDirectory(fullBin.c_str(), topBin.c_str())) {
      this->SetError("Incorrect SUBDIRS command. Directory: " + arg +
                     " would be built outside the build tree in \"" + fullBin + "\".");
      result = false;
      continue;
    }
    this->Makefile->AddSubDirectory(
      srcPath.c_str(), binPath.c_str(), excludeFromAll, preorder, false);
  }
  return result;
}
