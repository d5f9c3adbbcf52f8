/*
 * Writes an import file whose targets point at their files in the build tree. GenerateMainFile
 * writes the code for each listed target and then one block per configuration, for which
 * GenerateImportTargetsConfig collects and writes the file locations. The target list must be set
 * first, as it is dereferenced unchecked. Errors travel back through the export command's
 * ErrorMessage.
 */
#include "plExportBuildFileGenerator.h"

#include "plExportCommand.h"
#include "plMakefile.h"
#include "plScriptGenerator.h"
#include "plTarget.h"

plExportBuildFileGenerator::plExportBuildFileGenerator() = default;

plExportBuildFileGenerator::~plExportBuildFileGenerator() = default;

void plExportBuildFileGenerator::SetError(const std::string& message)
{
  // The text waits in ErrorMessage until the command looks there after GenerateImportFile returns.
  // With no command set, it is dropped.
  if (this->ExportCommand && this->ExportCommand->ErrorMessage.empty()) {
    this->ExportCommand->ErrorMessage = message;
  }
}

bool plExportBuildFileGenerator::GenerateMainFile(std::ostream& os)
{
  for (plTarget* target : *this->TargetList) {
    // A failed insert means the target was already written: for the list a, b, a the third insert
    // stops the run.
    if (!this->WrittenTargets.insert(target).second) {
      this->SetError(std::string("given target \"") + target->GetName() + "\" more than once.");
      return false;
    }
    this->GenerateImportTargetCode(os, target);
  }
  for (std::string const& config : this->ConfigurationNames) {
    this->GenerateImportConfig(os, config.c_str());
  }
  return true;
}

void plExportBuildFileGenerator::GenerateImportTargetsConfig(std::ostream& os,
                                                             const char* config,
                                                             std::string const& suffix)
{
  for (plTarget* target : *this->TargetList) {
    ImportPropertyMap properties;
    this->SetImportLocationProperty(config, suffix, target, properties);
    if (!properties.empty()) {
      this->SetImportDetailProperties(config, suffix, target, properties);
      this->GenerateImportPropertyCode(os, config, target, properties);
    }
  }
}

void plExportBuildFileGenerator::SetImportLocationProperty(const char* config,
                                                           std::string const& suffix,
                                                           plTarget* target,
                                                           ImportPropertyMap& properties)
{
  // A framework or bundle is found by its plain name inside it, not by the versioned file.
  bool realName = !target->IsFrameworkOnApple() && !target->IsAppBundleOnApple();
  // The suffix keeps configurations apart: "_DEBUG" gives IMPORTED_LOCATION_DEBUG.
  properties["IMPORTED_LOCATION" + suffix] =
    plScriptGenerator::EscapeText(target->GetFullPath(config, false, realName));

  plMakefile* mf = target->GetMakefile();
  // An import library is recorded only on these platforms, and only for a shared library or an
  // executable with exports; a module library gets none.
  if ((mf->IsOn("WIN32") || mf->IsOn("CYGWIN") || mf->IsOn("MINGW")) &&
      (target->GetType() == plTarget::SHARED_LIBRARY || target->IsExecutableWithExports()) &&
      mf->GetDefinition("PLON_IMPORT_LIBRARY_SUFFIX")) {
    properties["IMPORTED_IMPLIB" + suffix] =
      plScriptGenerator::EscapeText(target->GetFullPath(config, true, false));
  }
}

// Recording the error does not stop the writer. The command fails afterwards because it finds
// ErrorMessage filled.
void plExportBuildFileGenerator::ComplainAboutMissingTarget(plTarget* depender, plTarget* dependee)
{
  this->SetError(std::string("called with target \"") + depender->GetName() +
                 "\" which requires target \"" + dependee->GetName() +
                 "\" that is not in the export list.\n"
                 "If the required target is not easy to reference in this call, "
                 "consider using the APPEND option with multiple separate calls.");
}
