/*
 * Writes the import files that are installed with an export set: a main file and one file per
 * configuration beside it. GenerateMainFile writes the targets and a glob that loads the
 * configuration files, then has GenerateImportFileConfig create each of those and note it in
 * ConfigImportFiles. GenerateImportTargetsConfig sets ImportPrefix before it asks for any
 * location, because relative destinations are built on it. The export set and the install rule are
 * dereferenced unchecked, so both must be in place before generation.
 */
#include "plExportInstallFileGenerator.h"

#include "hosys/SystemTools.h"
#include "plGeneratedFileStream.h"
#include "plInstallExportGenerator.h"
#include "plInstallTargetGenerator.h"
#include "plScriptGenerator.h"
#include "plSystemTools.h"
#include "plTarget.h"
#include "plTargetExport.h"

plExportInstallFileGenerator::plExportInstallFileGenerator(plInstallExportGenerator* installRule)
  : InstallRule(installRule)
{
}

plExportInstallFileGenerator::~plExportInstallFileGenerator() = default;

std::string plExportInstallFileGenerator::GetConfigImportFileGlob() const
{
  // Base "foo" and extension ".plon" give "foo-*.plon", which matches the names
  // GenerateImportFileConfig builds, such as "foo-debug.plon". The two must change together.
  return this->MainFileBase + "-*" + this->MainFileExtension;
}

bool plExportInstallFileGenerator::GenerateMainFile(std::ostream& os)
{
  for (auto const& te : *this->ExportSet) {
    // Each target may be created once per import file, so a repeat in the set ends the generation.
    if (!this->WrittenTargets.insert(te->Target).second) {
      std::string message = "INSTALL(EXPORT \"" + this->ExportName + "\" ...) includes target \"" +
        te->Target->GetName() + "\" more than once in the export set.";
      plSystemTools::Error(message.c_str());
      return false;
    }
    this->GenerateImportTargetCode(os, te->Target);
  }

  // The glob is matched when the file is loaded, so its project texts are escaped.
  os << "# Load information for each installed configuration.\n"
     << "GET_FILENAME_COMPONENT(_DIR \"${PLON_CURRENT_LIST_FILE}\" PATH)\n"
     << "FILE(GLOB CONFIG_FILES \"${_DIR}/"
     << plScriptGenerator::EscapeText(this->GetConfigImportFileGlob()) << "\")\n"
     << "FOREACH(f ${CONFIG_FILES})\n"
     << "  INCLUDE(${f})\n"
     << "ENDFOREACH(f)\n"
     << "\n";

  bool result = true;
  for (std::string const& config : this->ConfigurationNames) {
    // A failed configuration does not end the loop: the rest are still tried and report their own
    // errors, but the result stays false.
    if (!this->GenerateImportFileConfig(config.c_str())) {
      result = false;
    }
  }
  return result;
}

bool plExportInstallFileGenerator::GenerateImportFileConfig(const char* config)
{
  // A configuration the rule does not install counts as success and leaves no file; the glob in
  // the main file simply finds nothing for it.
  if (!this->InstallRule->InstallsForConfig(config)) {
    return true;
  }
  std::string fileName = this->MainFileDirectory + "/" + this->MainFileBase + "-";
  // "Debug" gives "foo-debug.plon"; a null or empty name gives "foo-noconfig.plon", which the glob
  // still matches.
  if (config && *config) {
    fileName += plsys::SystemTools::LowerCase(config);
  } else {
    fileName += "noconfig";
  }
  fileName += this->MainFileExtension;

  plGeneratedFileStream os(fileName.c_str(), true);
  if (!os) {
    std::string message =
      "cannot write to file \"" + fileName + "\": " + plsys::SystemTools::GetLastSystemError();
    plSystemTools::Error(message.c_str());
    return false;
  }
  this->GenerateImportHeaderCode(os, config);
  this->GenerateImportConfig(os, config);
  this->GenerateImportFooterCode(os);
  // Recorded only once the stream has opened and the code has been written; no configuration is
  // filed under the empty key.
  this->ConfigImportFiles[config ? config : ""] = fileName;
  return true;
}

void plExportInstallFileGenerator::GenerateImportTargetsConfig(std::ostream& os,
                                                               const char* config,
                                                               std::string const& suffix)
{
  // A relative destination: the prefix is found from the file's own place when it is loaded.
  std::string const& dest = this->InstallRule->GetDestination();
  if (!plsys::SystemTools::FileIsFullPath(dest.c_str())) {
    os << "# Compute the installation prefix relative to this file.\n"
       << "GET_FILENAME_COMPONENT(_IMPORT_PREFIX \"${PLON_CURRENT_LIST_FILE}\" PATH)\n";
    // The line above strips the file name, and each pass strips one directory of the destination.
    // For "lib/plon" the loop runs for "lib/plon" and "lib", so <prefix>/lib/plon/foo.plon leads
    // back to <prefix>.
    for (std::string d = dest; !d.empty(); d = plsys::SystemTools::GetFilenamePath(d)) {
      os << "GET_FILENAME_COMPONENT(_IMPORT_PREFIX \"${_IMPORT_PREFIX}\" PATH)\n";
    }
    os << "\n";
    this->ImportPrefix = "${_IMPORT_PREFIX}/";
  }

  for (auto const& te : *this->ExportSet) {
    ImportPropertyMap properties;
    // The five rules share one map. An import library rule fills IMPORTED_IMPLIB and the others
    // IMPORTED_LOCATION, so both can be present; if two rules set the same property, the later
    // call wins.
    this->SetImportLocationProperty(config, suffix, te->ArchiveGenerator, properties);
    this->SetImportLocationProperty(config, suffix, te->LibraryGenerator, properties);
    this->SetImportLocationProperty(config, suffix, te->RuntimeGenerator, properties);
    this->SetImportLocationProperty(config, suffix, te->FrameworkGenerator, properties);
    this->SetImportLocationProperty(config, suffix, te->BundleGenerator, properties);
    // Empty when no rule installs the target for this configuration; it then gets no properties
    // here.
    if (!properties.empty()) {
      this->SetImportDetailProperties(config, suffix, te->Target, properties);
      this->GenerateImportPropertyCode(os, config, te->Target, properties);
    }
  }

  // The variable would otherwise stay set in the project that includes the file.
  if (!this->ImportPrefix.empty()) {
    os << "# Cleanup temporary variables.\n"
       << "SET(_IMPORT_PREFIX)\n"
       << "\n";
  }
}

void plExportInstallFileGenerator::SetImportLocationProperty(const char* config,
                                                             std::string const& suffix,
                                                             plInstallTargetGenerator* rule,
                                                             ImportPropertyMap& properties)
{
  if (!rule || !rule->InstallsForConfig(config)) {
    return;
  }
  std::string value;
  std::string const& dest = rule->GetDestination();
  if (!plsys::SystemTools::FileIsFullPath(dest.c_str())) {
    // An empty prefix here means the export itself has an absolute destination, so the file's own
    // place says nothing about where this relative one lies.
    if (this->ImportPrefix.empty()) {
      this->ComplainAboutImportPrefix(rule);
    }
    value = this->ImportPrefix;
  }
  std::string location = dest + "/";

  plTarget* target = rule->GetTarget();
  std::string name;
  if (rule->IsImportLibrary()) {
    name = "IMPORTED_IMPLIB" + suffix;
    location += plInstallTargetGenerator::GetInstallFilename(
      target, config, plInstallTargetGenerator::NameImportLibrary);
  } else {
    name = "IMPORTED_LOCATION" + suffix;
    std::string plain = plInstallTargetGenerator::GetInstallFilename(
      target, config, plInstallTargetGenerator::NamePlain);
    // On Apple the file sits inside a directory named after it: "Foo" gives "Foo.framework/Foo",
    // or "Foo.app/Contents/MacOS/Foo" for an application bundle.
    if (target->IsFrameworkOnApple()) {
      location += plain + ".framework/" + plain;
    } else if (target->IsAppBundleOnApple()) {
      location += plain + ".app/Contents/MacOS/" + plain;
    } else {
      location += plInstallTargetGenerator::GetInstallFilename(
        target, config, plInstallTargetGenerator::NameRealName);
    }
  }
  // Destination "lib" and file "libfoo.so.1" give "${_IMPORT_PREFIX}/lib/libfoo.so.1". An absolute
  // destination leaves value empty and stands alone. Only the location is escaped, as escaping the
  // prefix would turn the reference into plain text.
  properties[name] = value + plScriptGenerator::EscapeText(location);
}

void plExportInstallFileGenerator::ComplainAboutImportPrefix(plInstallTargetGenerator* rule)
{
  std::string message = "INSTALL(EXPORT \"" + this->ExportName +
    "\") given absolute DESTINATION \"" + this->InstallRule->GetDestination() +
    "\" but the export references an installation of target \"" + rule->GetTarget()->GetName() +
    "\" which has relative DESTINATION \"" + rule->GetDestination() + "\".";
  plSystemTools::Error(message.c_str());
}

// The text goes straight to plSystemTools::Error, as this generator holds an install rule and no
// command that could pass it on.
void plExportInstallFileGenerator::ComplainAboutMissingTarget(plTarget* depender,
                                                              plTarget* dependee)
{
  std::string message = "INSTALL(EXPORT \"" + this->ExportName + "\" ...) includes target \"" +
    depender->GetName() + "\" which requires target \"" + dependee->GetName() +
    "\" that is not in the export set.";
  plSystemTools::Error(message.c_str());
}
