/*
 * Writes the text of install rules into the install script. GenerateScript opens a component
 * condition and leaves the body to GenerateScriptConfigs of the base class, while derived classes
 * call AddInstallRule for the FILE(INSTALL) line itself. Destination is kept as the project gave
 * it and turned into script text by GetInstallDestination, so tests for a full path can use the
 * raw value.
 */
#include "plInstallGenerator.h"

#include "hosys/SystemTools.h"
#include "plTarget.h"

plInstallGenerator::plInstallGenerator(const char* destination,
                                       std::vector<std::string> const& configurations,
                                       const char* component)
  : plScriptGenerator("PLON_INSTALL_CONFIG_NAME", configurations)
  , Destination(destination ? destination : "")
  , Component(component ? component : "")
{
}

plInstallGenerator::~plInstallGenerator() = default;

static const char* plInstallGeneratorTypeKeyword(int type)
{
  switch (type) {
    case plTarget::EXECUTABLE:
      return "EXECUTABLE";
    case plTarget::STATIC_LIBRARY:
      return "STATIC_LIBRARY";
    case plTarget::SHARED_LIBRARY:
      return "SHARED_LIBRARY";
    case plTarget::MODULE_LIBRARY:
      return "MODULE";
    case plTarget::INSTALL_PROGRAMS:
      return "PROGRAM";
    case plTarget::INSTALL_DIRECTORY:
      return "DIRECTORY";
    default:
      return "FILE";
  }
}

void plInstallGenerator::AddInstallRule(std::ostream& os,
                                        int type,
                                        std::vector<std::string> const& files,
                                        bool optional,
                                        const char* filePermissions,
                                        const char* dirPermissions,
                                        const char* rename,
                                        const char* literalArgs,
                                        Indent const& indent)
{
  std::string dest = this->GetInstallDestination();
  bool hasRename = rename && *rename;

  // The packager reads back the files installed outside the install prefix.
  if (plsys::SystemTools::FileIsFullPath(this->Destination.c_str())) {
    os << indent << "list(APPEND BUNDO_ABSOLUTE_DESTINATION_FILES\n";
    os << indent << " \"";
    // For "/etc/app" with a.conf and b.conf the list text is "/etc/app/a.conf;/etc/app/b.conf". A
    // rename replaces the file name of each entry, which fits because it is meant for a single
    // file.
    const char* sep = "";
    for (std::string const& file : files) {
      os << sep << dest << "/"
         << EscapeText(hasRename ? std::string(rename) : plsys::SystemTools::GetFilenameName(file));
      sep = ";";
    }
    os << "\")\n";
  }

  os << indent << "FILE(INSTALL DESTINATION \"" << dest << "\" TYPE "
     << plInstallGeneratorTypeKeyword(type);
  if (optional) {
    os << " OPTIONAL";
  }
  if (filePermissions && *filePermissions) {
    os << " PERMISSIONS" << filePermissions;
  }
  if (dirPermissions && *dirPermissions) {
    os << " DIR_PERMISSIONS" << dirPermissions;
  }
  if (hasRename) {
    os << " RENAME " << Quote(rename);
  }
  os << " FILES";
  bool hasLiteral = literalArgs && *literalArgs;
  if (files.size() == 1) {
    os << " " << Quote(files[0]);
  } else {
    for (std::string const& file : files) {
      os << "\n" << indent << "  " << Quote(file);
    }
    // The closing text starts two columns past the indent either way: literalArgs brings the
    // second blank itself, and without it the blank is added here. An empty list also takes this
    // branch and gives a FILES keyword with no names.
    os << "\n" << indent << " ";
    if (!hasLiteral) {
      os << " ";
    }
  }
  if (hasLiteral) {
    os << literalArgs;
  }
  os << ")\n";
}

std::string plInstallGenerator::CreateComponentTest(const char* component)
{
  // The variable is expanded when the install script runs, so the choice of component is made
  // then; with none chosen, the first half lets the rule run.
  return "NOT PLON_INSTALL_COMPONENT OR \"${PLON_INSTALL_COMPONENT}\" STREQUAL " +
    Quote(component ? component : "");
}

std::string plInstallGenerator::GetInstallDestination() const
{
  if (this->Destination.empty()) {
    return std::string();
  }
  if (plsys::SystemTools::FileIsFullPath(this->Destination.c_str())) {
    return EscapeText(this->Destination);
  }
  // Only the project's part is escaped; the prefix reference must stay live for the install script
  // to expand.
  return "${PLON_INSTALL_PREFIX}/" + EscapeText(this->Destination);
}

void plInstallGenerator::GenerateScript(std::ostream& os)
{
  std::string test = CreateComponentTest(this->Component.c_str());
  os << "IF(" << test << ")\n";
  this->GenerateScriptConfigs(os, Indent(2));
  os << "ENDIF(" << test << ")\n\n";
}
