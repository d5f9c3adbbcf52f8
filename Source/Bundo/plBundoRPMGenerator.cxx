#include "plBundoRPMGenerator.h"

#include "plBundoLog.h"
#include "plMakefile.h"
#include "plOStringStream.h"
#include "plSystemTools.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// The name as one element of a list: its ";" and brackets (which would split the name or join
// it with the next) and its backslashes are escaped.
std::string ListElement(std::string const& name)
{
  std::string element;
  element.reserve(name.size());
  for (char c : name) {
    if (c == ';' || c == '[' || c == ']' || c == '\\') {
      element += '\\';
    }
    element += c;
  }
  return element;
}

} // namespace

bool plBundoRPMGenerator::IsA(const char* type)
{
  return strcmp(type, "plBundoRPMGenerator") == 0 || this->plBundoGenerator::IsA(type);
}

int plBundoRPMGenerator::InitializeInternal()
{
  this->SetOptionIfNotSet("BUNDO_PACKAGING_INSTALL_PREFIX", "/usr");
  if (plSystemTools::IsOff(this->OptionsMakefile->GetDefinition("BUNDO_SET_DESTDIR"))) {
    this->SetOption("BUNDO_SET_DESTDIR", "I_ON");
  }
  return this->plBundoGenerator::InitializeInternal();
}

bool plBundoRPMGenerator::SupportsComponentInstallation()
{
  return this->IsOn("BUNDO_RPM_COMPONENT_INSTALL");
}

bool plBundoRPMGenerator::RunScript()
{
  // The spec's file list: rpmbuild copies the staged tree with its links as links and wants
  // each link listed itself, never the files it leads to (which may lie outside the tree).
  std::string const tree = this->OptionsMakefile->GetSafeDefinition("BUNDO_TEMPORARY_DIRECTORY");
  std::vector<std::string> staged;
  this->FindFilesBelow(tree, staged, this->PackedTree, nullptr, false);
  std::string files;
  for (std::string const& file : staged) {
    files += files.empty() ? "" : ";";
    files += ListElement(file.substr(tree.size() + 1));
  }
  this->SetOption("BUNDO_RPM_STAGED_FILES", files.c_str());
  // A fatal error stops the script without making the read fail.
  if (this->ReadListFile("BundoRPM.plon") && !plSystemTools::GetFatalErrorOccured()) {
    return true;
  }
  plBundoLogger(this->Logger, plBundoLog::LOG_ERROR, "Error while execution BundoRPM.plon\n");
  return false;
}

int plBundoRPMGenerator::PackageFiles()
{
  int result = this->PrepareGroupingKind();
  plBundoLogger(
    this->Logger, plBundoLog::LOG_DEBUG, "Toplevel: " << this->TopLevelDirectory << "\n");
  if (this->SupportsComponentInstallation() && !this->ComponentGroupMap.empty()) {
    this->PackageFileNames.clear();
    std::string temporary = this->OptionsMakefile->GetSafeDefinition("BUNDO_TEMPORARY_DIRECTORY");
    std::string parent = plsys::SystemTools::GetParentDirectory(this->TopLevelDirectory.c_str());
    std::string packageName = this->OptionsMakefile->GetSafeDefinition("BUNDO_PACKAGE_FILE_NAME");
    for (auto const& component : this->ComponentMap) {
      std::string const& name = component.first;
      std::string output = packageName + "-" + name + ".rpm";
      std::string package = parent + "/" + output;
      this->SetOption("BUNDO_TEMPORARY_DIRECTORY", (temporary + "/" + name).c_str());
      this->SetOption("BUNDO_OUTPUT_FILE_NAME", output.c_str());
      this->SetOption("BUNDO_TEMPORARY_PACKAGE_FILE_NAME", package.c_str());
      this->SetOption("BUNDO_RPM_PACKAGE_COMPONENT", name.c_str());
      if (!this->RunScript()) {
        result = 0;
      }
      this->PackageFileNames.push_back(package);
    }
  } else if (!this->RunScript()) {
    result = 0;
  }
  if (!this->IsSet("RPMBUILD_EXECUTABLE")) {
    plBundoLogger(this->Logger, plBundoLog::LOG_ERROR, "Cannot find rpmbuild\n");
    result = 0;
  }
  return result;
}
