/*
 * Writes the import files of an export set into the build tree at generate time, and the script
 * text that installs them. GenerateScript finds the set, prepares the directory, runs the
 * import-file writer and only then hands over to the base class. GenerateScriptConfigs and
 * GenerateScriptActions supply their parts of the script from MainImportFile and the writer's list
 * of files, so they depend on that order.
 */
#include "plInstallExportGenerator.h"

#include "hosys/SystemTools.h"
#include "plExportInstallFileGenerator.h"
#include "plGlobalGenerator.h"
#include "plLocalGenerator.h"
#include "plMakefile.h"
#include "plSystemTools.h"
#include "plTarget.h"

plInstallExportGenerator::plInstallExportGenerator(const char* exportName,
                                                   const char* destination,
                                                   const char* filePermissions,
                                                   std::vector<std::string> const& configurations,
                                                   const char* component,
                                                   const char* fileName,
                                                   const char* nameSpace,
                                                   plMakefile* makefile)
  : plInstallGenerator(destination, configurations, component)
  , ExportName(exportName ? exportName : "")
  , FilePermissions(filePermissions ? filePermissions : "")
  , FileName(fileName ? fileName : "")
  , Namespace(nameSpace ? nameSpace : "")
  , Makefile(makefile)
  , ExportFileGenerator(new plExportInstallFileGenerator(this))
{
}

// Defined here because the unique_ptr member needs the complete writer type, which the header only
// declares.
plInstallExportGenerator::~plInstallExportGenerator() = default;

void plInstallExportGenerator::ComputeTempDir()
{
  // With the binary directory /b, the destination lib/plon gives /b/PlonFiles/Export/lib/plon, and
  // an empty destination gives /b/PlonFiles/Export.
  this->TempDir = this->Makefile->GetSafeDefinition("PLON_CURRENT_BINARY_DIR");
  this->TempDir += "/PlonFiles";
  this->TempDir += "/Export";
  if (this->Destination.empty()) {
    return;
  }
  this->TempDir += "/";

  // Each destination gets a directory of its own; a name too long for the file system is
  // replaced by its hash.
  std::size_t const maxLength = 1000;
  // The first test guards the subtraction, which is unsigned and would wrap round for a longer
  // TempDir. If TempDir has 40 characters, a destination of up to 960 is used by name.
  if (this->TempDir.size() < maxLength &&
      this->Destination.size() <= maxLength - this->TempDir.size()) {
    // Turns the destination into a relative path: "/opt/my app" becomes "_opt/my_app", "C:/x"
    // becomes "C_/x", and "../lib" becomes "__/lib" instead of climbing out of the Export
    // directory.
    std::string dest = this->Destination;
    if (dest[0] == '/') {
      dest[0] = '_';
    }
    plsys::SystemTools::ReplaceString(dest, ":", "_");
    plsys::SystemTools::ReplaceString(dest, "../", "__/");
    plsys::SystemTools::ReplaceString(dest, " ", "_");
    this->TempDir += dest;
  } else {
    this->TempDir += plSystemTools::ComputeStringMD5(this->Destination.c_str());
  }
}

void plInstallExportGenerator::GenerateScript(std::ostream& os)
{
  // The set is looked up at generate time, so targets added by install(TARGETS) calls that follow
  // the install(EXPORT) call are included.
  plGlobalGenerator* gg = this->Makefile->GetLocalGenerator()->GetGlobalGenerator();
  plGlobalGenerator::TargetExportList const* exportSet = gg->GetExportSet(this->ExportName.c_str());
  // For an unknown set the error is reported and this rule adds nothing to the script.
  if (!exportSet) {
    std::string message = "INSTALL(EXPORT) given unknown export \"" + this->ExportName + "\"";
    plSystemTools::Error(message.c_str());
    return;
  }

  this->ComputeTempDir();
  plsys::SystemTools::MakeDirectory(this->TempDir.c_str());
  this->MainImportFile = this->TempDir + "/" + this->FileName;

  // A fresh writer per generate step: it remembers the targets and files it wrote.
  this->ExportFileGenerator.reset(new plExportInstallFileGenerator(this));
  plExportInstallFileGenerator& efg = *this->ExportFileGenerator;
  efg.SetName(this->ExportName);
  efg.SetExportSet(exportSet);
  efg.SetExportFile(this->MainImportFile.c_str());
  efg.SetNamespace(this->Namespace);
  // Without a list of configuration types there is a single configuration, whose name may be
  // empty; otherwise the import files cover each type in the list.
  if (!this->CurrentConfigTypes || this->CurrentConfigTypes->empty()) {
    efg.AddConfiguration(this->CurrentConfig ? this->CurrentConfig : "");
  } else {
    for (std::string const& config : *this->CurrentConfigTypes) {
      efg.AddConfiguration(config.c_str());
    }
  }
  // Must run before the base class writes the script, because it produces the per-configuration
  // files that GenerateScriptConfigs lists.
  efg.GenerateImportFile();

  this->plInstallGenerator::GenerateScript(os);
}

void plInstallExportGenerator::GenerateScriptConfigs(std::ostream& os, Indent const& indent)
{
  // The base class's text goes first: the removal written by GenerateScriptActions has to run
  // before the copies below, or its glob would match the files just installed.
  this->plInstallGenerator::GenerateScriptConfigs(os, indent);

  // Each configuration's file is installed only by an install run of that configuration.
  for (auto const& entry : this->ExportFileGenerator->GetConfigImportFiles()) {
    std::string test = this->CreateConfigTest(entry.first.c_str());
    os << indent << "IF(" << test << ")\n";
    this->AddImportFileInstallRule(os, entry.second, indent.Next());
    os << indent << "ENDIF(" << test << ")\n";
  }
}

void plInstallExportGenerator::GenerateScriptActions(std::ostream& os, Indent const& indent)
{
  // Per-configuration files of an earlier, different installation would still be loaded by
  // the new main file, so they go first.
  std::string installedDir = "$ENV{DESTDIR}" + this->GetInstallDestination() + "/";
  std::string installedFile = installedDir + EscapeText(this->FileName);
  std::string glob = EscapeText(this->ExportFileGenerator->GetConfigImportFileGlob());
  Indent in1 = indent.Next();
  Indent in2 = in1.Next();
  Indent in3 = in2.Next();
  // On a first install the outer test fails and nothing is removed. If the installed main file
  // equals the new one, the old configuration files stay, so installing Debug and then Release
  // from one build keeps both. Only a differing main file has them removed.
  os << indent << "IF(EXISTS \"" << installedFile << "\")\n"
     << in1 << "FILE(DIFFERENT EXPORT_FILE_CHANGED FILES\n"
     << in1 << "     \"" << installedFile << "\"\n"
     << in1 << "     " << Quote(this->MainImportFile) << ")\n"
     << in1 << "IF(EXPORT_FILE_CHANGED)\n"
     << in2 << "FILE(GLOB OLD_CONFIG_FILES \"" << installedDir << glob << "\")\n"
     << in2 << "IF(OLD_CONFIG_FILES)\n"
     << in3 << "MESSAGE(STATUS \"Old export file \\\"" << installedFile
     << "\\\" will be replaced.  Removing files [${OLD_CONFIG_FILES}].\")\n"
     << in3 << "FILE(REMOVE ${OLD_CONFIG_FILES})\n"
     << in2 << "ENDIF(OLD_CONFIG_FILES)\n"
     << in1 << "ENDIF(EXPORT_FILE_CHANGED)\n"
     << indent << "ENDIF()\n";

  // Copied after the comparison above, which needs the previously installed file still in place.
  this->AddImportFileInstallRule(os, this->MainImportFile, indent);
}

void plInstallExportGenerator::AddImportFileInstallRule(std::ostream& os,
                                                        std::string const& file,
                                                        Indent const& indent)
{
  std::vector<std::string> const files(1, file);
  // The rule is not optional, so a missing import file is not passed over.
  this->AddInstallRule(os,
                       plTarget::INSTALL_FILES,
                       files,
                       false,
                       this->FilePermissions.c_str(),
                       nullptr,
                       nullptr,
                       nullptr,
                       indent);
}
