// plExportBuildFileGenerator: writes an import file for targets of the build tree, pointing at
// the files where the build puts them, for the export command.  Made on the command's stack
// for one call; the target list and the command belong to the caller.
#ifndef plExportBuildFileGenerator_h
#define plExportBuildFileGenerator_h

#include "plExportFileGenerator.h"

class plExportCommand;

class plExportBuildFileGenerator : public plExportFileGenerator
{
public:
  plExportBuildFileGenerator();
  ~plExportBuildFileGenerator() override;

  // The targets to export, in order; must be set before GenerateImportFile.
  void SetTargetList(std::vector<plTarget*> const* targets) { this->TargetList = targets; }
  // Receives the first error found, in its ErrorMessage.
  void SetExportCommand(plExportCommand* command) { this->ExportCommand = command; }

protected:
  bool GenerateMainFile(std::ostream& os) override;
  void GenerateImportTargetsConfig(std::ostream& os,
                                   const char* config,
                                   std::string const& suffix) override;
  void ComplainAboutMissingTarget(plTarget* depender, plTarget* dependee) override;

  // The built file in the build tree (and on DLL platforms the import library).
  void SetImportLocationProperty(const char* config,
                                 std::string const& suffix,
                                 plTarget* target,
                                 ImportPropertyMap& properties);

private:
  // Keeps only the first error.
  void SetError(const std::string& message);

  std::vector<plTarget*> const* TargetList = nullptr;
  plExportCommand* ExportCommand = nullptr;
};

#endif
