// The install script and the test manifest of one directory.
#include "hosys/SystemTools.h"
#include "plGeneratedFileStream.h"
#include "plInstallGenerator.h"
#include "plInstallScriptGenerator.h"
#include "plInstallTargetGenerator.h"
#include "plLocalGenerator.h"
#include "plMakefile.h"
#include "plTarget.h"
#include "plTestGenerator.h"

#include <fstream>

// The configuration written as the default of an install run on a multi-configuration tree:
// the release-like type that comes first in preference, else the first type.
static std::string plLocalGeneratorDefaultInstallConfig(const char* config,
                                                        std::vector<std::string> const& types)
{
  if (config) {
    return config;
  }
  static const char* const preferred[] = { "RELEASE", "MINSIZEREL", "RELWITHDEBINFO", "DEBUG" };
  for (const char* name : preferred) {
    std::string found;
    for (std::string const& type : types) {
      if (plsys::SystemTools::UpperCase(type) == name) {
        found = type;
      }
    }
    if (!found.empty()) {
      return found;
    }
  }
  return types.empty() ? std::string("Release") : types[0];
}

void plLocalGenerator::GenerateInstallRules()
{
  plMakefile* mf = this->Makefile;
  const char* prefix = mf->GetDefinition("PLON_INSTALL_PREFIX");
  if (!prefix) {
    prefix = "/usr/local";
  }
  std::vector<std::string> configurationTypes;
  const char* config = mf->GetConfigurations(configurationTypes, false);
  std::string defaultConfig = plLocalGeneratorDefaultInstallConfig(config, configurationTypes);

  std::string file = mf->GetStartOutputDirectory();
  std::string homeDir = mf->GetHomeOutputDirectory();
  std::string currentDir = file;
  plsys::SystemTools::ConvertToUnixSlashes(file);
  plsys::SystemTools::ConvertToUnixSlashes(homeDir);
  plsys::SystemTools::ConvertToUnixSlashes(currentDir);
  bool toplevel = currentDir == homeDir;
  file += "/plon_install.plon";

  plGeneratedFileStream fout(file.c_str());
  fout.SetCopyIfDifferent(true);

  fout << "# Install script for directory: "
       << plScriptGenerator::CommentText(mf->GetStartDirectory()) << "\n\n";
  fout << "# Set the install prefix\n"
       << "IF(NOT DEFINED PLON_INSTALL_PREFIX)\n"
       << "  SET(PLON_INSTALL_PREFIX " << plScriptGenerator::Quote(prefix) << ")\n"
       << "ENDIF(NOT DEFINED PLON_INSTALL_PREFIX)\n"
       << "STRING(REGEX REPLACE \"/$\" \"\" PLON_INSTALL_PREFIX \"${PLON_INSTALL_PREFIX}\")\n"
       << "\n";
  fout << "# Set the install configuration name.\n"
       << "IF(NOT DEFINED PLON_INSTALL_CONFIG_NAME)\n"
       << "  IF(BUILD_TYPE)\n"
       << "    STRING(REGEX REPLACE \"^[^A-Za-z0-9_]+\" \"\"\n"
       << "           PLON_INSTALL_CONFIG_NAME \"${BUILD_TYPE}\")\n"
       << "  ELSE(BUILD_TYPE)\n"
       << "    SET(PLON_INSTALL_CONFIG_NAME " << plScriptGenerator::Quote(defaultConfig) << ")\n"
       << "  ENDIF(BUILD_TYPE)\n"
       << "  MESSAGE(STATUS \"Install configuration: \\\"${PLON_INSTALL_CONFIG_NAME}\\\"\")\n"
       << "ENDIF(NOT DEFINED PLON_INSTALL_CONFIG_NAME)\n"
       << "\n";
  fout << "# Set the component getting installed.\n"
       << "IF(NOT PLON_INSTALL_COMPONENT)\n"
       << "  IF(COMPONENT)\n"
       << "    MESSAGE(STATUS \"Install component: \\\"${COMPONENT}\\\"\")\n"
       << "    SET(PLON_INSTALL_COMPONENT \"${COMPONENT}\")\n"
       << "  ELSE(COMPONENT)\n"
       << "    SET(PLON_INSTALL_COMPONENT)\n"
       << "  ENDIF(COMPONENT)\n"
       << "ENDIF(NOT PLON_INSTALL_COMPONENT)\n"
       << "\n";
  if (const char* noExe = mf->GetDefinition("PLON_INSTALL_SO_NO_EXE")) {
    fout << "# Install shared libraries without execute permission?\n"
         << "IF(NOT DEFINED PLON_INSTALL_SO_NO_EXE)\n"
         << "  SET(PLON_INSTALL_SO_NO_EXE " << plScriptGenerator::Quote(noExe) << ")\n"
         << "ENDIF(NOT DEFINED PLON_INSTALL_SO_NO_EXE)\n"
         << "\n";
  }

  for (auto const& rule : mf->GetInstallGenerators()) {
    rule->Generate(fout, config, configurationTypes);
  }
  this->GenerateTargetInstallRules(fout, config, configurationTypes);

  if (!this->Children.empty()) {
    fout << "IF(NOT PLON_INSTALL_LOCAL_ONLY)\n"
         << "  # Include the install script for each subdirectory.\n";
    for (plLocalGenerator* child : this->Children) {
      plMakefile* cmf = child->GetMakefile();
      if (cmf->GetPropertyAsBool("EXCLUDE_FROM_ALL")) {
        continue;
      }
      std::string odir = cmf->GetStartOutputDirectory();
      plsys::SystemTools::ConvertToUnixSlashes(odir);
      fout << "  INCLUDE(" << plScriptGenerator::Quote(odir + "/plon_install.plon") << ")\n";
    }
    fout << "\n"
         << "ENDIF(NOT PLON_INSTALL_LOCAL_ONLY)\n"
         << "\n";
  }

  if (toplevel) {
    std::string manifest =
      "\"" + plScriptGenerator::EscapeText(homeDir) + "/${PLON_INSTALL_MANIFEST}\"";
    fout << "IF(PLON_INSTALL_COMPONENT)\n"
         << "  SET(PLON_INSTALL_MANIFEST \"install_manifest_${PLON_INSTALL_COMPONENT}.txt\")\n"
         << "ELSE(PLON_INSTALL_COMPONENT)\n"
         << "  SET(PLON_INSTALL_MANIFEST \"install_manifest.txt\")\n"
         << "ENDIF(PLON_INSTALL_COMPONENT)\n"
         << "\n"
         << "FILE(INSTALL_MANIFEST " << manifest << " PLON_INSTALL_MANIFEST_FILES)\n";
  }
  fout.Close();
}

void plLocalGenerator::GenerateTargetInstallRules(
  std::ostream& os,
  const char* config,
  std::vector<std::string> const& configurationTypes)
{
  // The directory keeps its targets in name order, the order of these rules.
  for (auto& entry : this->Makefile->GetTargets()) {
    plTarget& target = entry.second;
    if (const char* preinstall = target.GetProperty("PRE_INSTALL_SCRIPT")) {
      plInstallScriptGenerator rule(preinstall, false, nullptr);
      rule.Generate(os, config, configurationTypes);
    }

    std::string const& installPath = target.GetInstallPath();
    if (!installPath.empty()) {
      std::string destination = installPath.substr(1);
      plsys::SystemTools::ConvertToUnixSlashes(destination);
      if (destination.empty()) {
        destination = ".";
      }
      switch (target.GetType()) {
        case plTarget::EXECUTABLE:
        case plTarget::STATIC_LIBRARY:
        case plTarget::SHARED_LIBRARY:
        case plTarget::MODULE_LIBRARY: {
          plInstallTargetGenerator rule(target, destination.c_str(), false);
          rule.Generate(os, config, configurationTypes);
        } break;
        default:
          break;
      }
    }

    if (const char* postinstall = target.GetProperty("POST_INSTALL_SCRIPT")) {
      plInstallScriptGenerator rule(postinstall, false, nullptr);
      rule.Generate(os, config, configurationTypes);
    }
  }
}

void plLocalGenerator::GenerateTestFiles()
{
  static const char header[] = "# Plon generated Testfile for ";
  plMakefile* mf = this->Makefile;
  std::string file = mf->GetStartOutputDirectory();
  file += "/PruvoTestfile.plon";
  if (!mf->IsOn("PLON_TESTING_ENABLED")) {
    // Testing switched off (BUILD_TESTING OFF, say): a manifest written while it was on would
    // still run the old tests.  A manifest of the user's own stays.
    std::ifstream old(file.c_str());
    std::string line;
    if (old && plsys::SystemTools::GetLineFromStream(old, line) && line == header) {
      old.close();
      plsys::SystemTools::RemoveFile(file.c_str());
    }
    return;
  }
  std::vector<std::string> configurationTypes;
  const char* config = mf->GetConfigurations(configurationTypes, false);

  plGeneratedFileStream fout(file.c_str());
  fout.SetCopyIfDifferent(true);

  fout << header << "\n"
       << "# Source directory: " << plScriptGenerator::CommentText(mf->GetStartDirectory()) << "\n"
       << "# Build directory: " << plScriptGenerator::CommentText(mf->GetStartOutputDirectory())
       << "\n"
       << "# \n"
       << "# This file includes the relevent testing commands required for \n"
       << "# testing this directory and lists subdirectories to be tested as well.\n";

  if (const char* testIncludeFile = mf->GetProperty("TEST_INCLUDE_FILE")) {
    fout << "INCLUDE(" << plScriptGenerator::Quote(testIncludeFile) << ")\n";
  }

  for (auto const& rule : mf->GetTestGenerators()) {
    rule->Generate(fout, config, configurationTypes);
  }
  for (plLocalGenerator* child : this->Children) {
    std::string outDir = child->GetMakefile()->GetStartOutputDirectory();
    outDir = this->Convert(outDir.c_str(), ROOT_START_OUTPUT, FORMAT_UNCHANGED, false);
    fout << "SUBDIRS(" << plScriptGenerator::Quote(outDir) << ")\n";
  }
  fout.Close();
}
