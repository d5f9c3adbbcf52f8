// plInstallExportGenerator: the install rule of an export set: at generate time it writes the
// set's import files into a directory of the build tree, and the install script text that
// copies them to the destination.  Held by its directory; owns its import-file writer.
#ifndef plInstallExportGenerator_h
#define plInstallExportGenerator_h

#include "plInstallGenerator.h"

#include <memory>
#include <string>
#include <vector>

class plExportInstallFileGenerator;
class plMakefile;

class plInstallExportGenerator : public plInstallGenerator
{
public:
  // fileName is the name of the main import file; makefile is the declaring directory.
  plInstallExportGenerator(const char* exportName,
                           const char* destination,
                           const char* filePermissions,
                           std::vector<std::string> const& configurations,
                           const char* component,
                           const char* fileName,
                           const char* nameSpace,
                           plMakefile* makefile);
  ~plInstallExportGenerator() override;

  const std::string& GetExportName() const { return this->ExportName; }
  // Valid after the rule was generated.
  const std::string& GetTempDir() const { return this->TempDir; }
  const std::string& GetMainImportFile() const { return this->MainImportFile; }

protected:
  void GenerateScript(std::ostream& os) override;
  void GenerateScriptConfigs(std::ostream& os, Indent const& indent) override;
  void GenerateScriptActions(std::ostream& os, Indent const& indent) override;
  // The directory of the build tree, private to the destination, that holds the import files.
  void ComputeTempDir();
  // The install rule of one import file, with the set's permissions.
  void AddImportFileInstallRule(std::ostream& os, std::string const& file, Indent const& indent);

  std::string ExportName;
  std::string FilePermissions;
  std::string FileName;
  std::string Namespace;
  plMakefile* Makefile;
  std::string TempDir;
  std::string MainImportFile;
  std::unique_ptr<plExportInstallFileGenerator> ExportFileGenerator;
};

#endif
