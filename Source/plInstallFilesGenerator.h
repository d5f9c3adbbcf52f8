// plInstallFilesGenerator: the install rule of a list of files or programs, written once for
// every configuration.  Held by its directory (plMakefile).
#ifndef plInstallFilesGenerator_h
#define plInstallFilesGenerator_h

#include "plInstallGenerator.h"

#include <string>
#include <vector>

class plInstallFilesGenerator : public plInstallGenerator
{
public:
  // rename is the new name of a single file, empty when the file keeps its name.
  plInstallFilesGenerator(std::vector<std::string> const& files,
                          const char* destination,
                          bool programs,
                          const char* filePermissions,
                          std::vector<std::string> const& configurations,
                          const char* component,
                          const char* rename,
                          bool optional = false);
  ~plInstallFilesGenerator() override;

protected:
  void GenerateScriptActions(std::ostream& os, Indent const& indent) override;

  std::vector<std::string> Files;
  bool Programs;
  std::string FilePermissions;
  std::string Rename;
  bool Optional;
};

#endif
