/*
 * Keeps a list of files with its permissions, rename and optional flag, and writes them as one
 * FILE(INSTALL) rule through AddInstallRule of the base class. The same class serves files and
 * programs, which differ only in the type passed on.
 */
#include "plInstallFilesGenerator.h"

#include "plTarget.h"

// Null permission and rename texts become empty ones, since a std::string must not be built from
// null; AddInstallRule treats empty as not given.
plInstallFilesGenerator::plInstallFilesGenerator(std::vector<std::string> const& files,
                                                 const char* destination,
                                                 bool programs,
                                                 const char* filePermissions,
                                                 std::vector<std::string> const& configurations,
                                                 const char* component,
                                                 const char* rename,
                                                 bool optional)
  : plInstallGenerator(destination, configurations, component)
  , Files(files)
  , Programs(programs)
  , FilePermissions(filePermissions ? filePermissions : "")
  , Rename(rename ? rename : "")
  , Optional(optional)
{
}

plInstallFilesGenerator::~plInstallFilesGenerator() = default;

void plInstallFilesGenerator::GenerateScriptActions(std::ostream& os, Indent const& indent)
{
  this->AddInstallRule(os,
                       this->Programs ? plTarget::INSTALL_PROGRAMS : plTarget::INSTALL_FILES,
                       this->Files,
                       this->Optional,
                       this->FilePermissions.c_str(),
                       nullptr,
                       this->Rename.c_str(),
                       nullptr,
                       indent);
}
