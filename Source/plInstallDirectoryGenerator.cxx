/*
 * Keeps the options of a directory install and turns them into a single INSTALL_DIRECTORY rule
 * when the script is generated.
 */
#include "plInstallDirectoryGenerator.h"

#include "plTarget.h"

// Null texts are stored as empty strings, since a std::string cannot be built from a null pointer.
plInstallDirectoryGenerator::plInstallDirectoryGenerator(
  std::vector<std::string> const& directories,
  const char* destination,
  const char* filePermissions,
  const char* dirPermissions,
  std::vector<std::string> const& configurations,
  const char* component,
  const char* literalArguments,
  bool optional)
  : plInstallGenerator(destination, configurations, component)
  , Directories(directories)
  , FilePermissions(filePermissions ? filePermissions : "")
  , DirPermissions(dirPermissions ? dirPermissions : "")
  , LiteralArguments(literalArguments ? literalArguments : "")
  , Optional(optional)
{
}

plInstallDirectoryGenerator::~plInstallDirectoryGenerator() = default;

void plInstallDirectoryGenerator::GenerateScriptActions(std::ostream& os, Indent const& indent)
{
  // LiteralArguments goes through unchanged: its text is already escaped, and escaping it again
  // would alter the match rules.
  this->AddInstallRule(os,
                       plTarget::INSTALL_DIRECTORY,
                       this->Directories,
                       this->Optional,
                       this->FilePermissions.c_str(),
                       this->DirPermissions.c_str(),
                       nullptr,
                       this->LiteralArguments.c_str(),
                       indent);
}
