// plExportInstallFileGenerator: writes the import files of an export set as they will be
// installed: a main file that loads the per-configuration files beside it, and one file per
// configuration with the installed locations.  Owned by its plInstallExportGenerator; the
// export set belongs to the global generator.
#ifndef plExportInstallFileGenerator_h
#define plExportInstallFileGenerator_h

#include "plExportFileGenerator.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class plInstallExportGenerator;
class plInstallTargetGenerator;
class plTargetExport;

class plExportInstallFileGenerator : public plExportFileGenerator
{
public:
  explicit plExportInstallFileGenerator(plInstallExportGenerator* installRule);
  ~plExportInstallFileGenerator() override;

  void SetName(const std::string& name) { this->ExportName = name; }
  void SetExportSet(std::vector<std::unique_ptr<plTargetExport>> const* set)
  {
    this->ExportSet = set;
  }

  // Configuration name to the per-configuration file written for it.
  const std::map<std::string, std::string>& GetConfigImportFiles() const
  {
    return this->ConfigImportFiles;
  }
  // The wildcard pattern that matches the per-configuration files.
  std::string GetConfigImportFileGlob() const;

protected:
  bool GenerateMainFile(std::ostream& os) override;
  void GenerateImportTargetsConfig(std::ostream& os,
                                   const char* config,
                                   std::string const& suffix) override;
  void ComplainAboutMissingTarget(plTarget* depender, plTarget* dependee) override;

  bool GenerateImportFileConfig(const char* config);
  void SetImportLocationProperty(const char* config,
                                 std::string const& suffix,
                                 plInstallTargetGenerator* rule,
                                 ImportPropertyMap& properties);
  void ComplainAboutImportPrefix(plInstallTargetGenerator* rule);

  plInstallExportGenerator* InstallRule;
  std::string ExportName;
  std::vector<std::unique_ptr<plTargetExport>> const* ExportSet = nullptr;
  std::string ImportPrefix;
  std::map<std::string, std::string> ConfigImportFiles;
};

#endif
