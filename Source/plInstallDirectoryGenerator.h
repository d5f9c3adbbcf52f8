// plInstallDirectoryGenerator: the install rule of whole directories with the options and match
// rules the project gave, written once for every configuration.  Held by its directory.
#ifndef plInstallDirectoryGenerator_h
#define plInstallDirectoryGenerator_h

#include "plInstallGenerator.h"

#include <string>
#include <vector>

class plInstallDirectoryGenerator : public plInstallGenerator
{
public:
  // literalArguments are the rest of the install line as the install command composed it,
  // starting with a blank, with every project text in it already escaped for the script.
  plInstallDirectoryGenerator(std::vector<std::string> const& directories,
                              const char* destination,
                              const char* filePermissions,
                              const char* dirPermissions,
                              std::vector<std::string> const& configurations,
                              const char* component,
                              const char* literalArguments,
                              bool optional = false);
  ~plInstallDirectoryGenerator() override;

protected:
  void GenerateScriptActions(std::ostream& os, Indent const& indent) override;

  std::vector<std::string> Directories;
  std::string FilePermissions;
  std::string DirPermissions;
  std::string LiteralArguments;
  bool Optional;
};

#endif
