#include "plBundoRPMGenerator.h"

#include "plBundoLog.h"
#include "plMakefile.h"
#include "plOStringStream.h"
#include "plSystemTools.h"

#include <cstring>
#include <string>
#include <unordered_set>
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

bool plBundoRPMGenerator::RunScript(std::vector<std::string> const& roots)
{
  // The .spec file's %files list: rpmbuild copies the staged trees with their links as links and
  // wants each link listed itself, never the files it leads to (which may lie outside the tree).  A
  // path staged in two trees is packed once.
  std::string directories;
  std::string files;
  std::unordered_set<std::string> listed;
  for (std::string const& root : roots) {
    if (!plsys::SystemTools::FileIsDirectory(root.c_str())) {
      continue;
    }
    directories += directories.empty() ? "" : ";";
    directories += ListElement(root);
    std::vector<std::string> staged;
    this->FindFilesBelow(root, staged, this->PackedTree, nullptr, false);
    for (std::string const& file : staged) {
      std::string relative = file.substr(root.size() + 1);
      if (listed.insert(relative).second) {
        files += files.empty() ? "" : ";";
        files += ListElement(relative);
      }
    }
  }
  this->SetOption("BUNDO_RPM_STAGED_DIRECTORIES", directories.c_str());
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
  std::string temporary = this->OptionsMakefile->GetSafeDefinition("BUNDO_TEMPORARY_DIRECTORY");
  if (this->SupportsComponentInstallation() && !this->ComponentGroupMap.empty()) {
    this->PackageFileNames.clear();
    std::string parent = plsys::SystemTools::GetParentDirectory(this->TopLevelDirectory.c_str());
    std::string packageName = this->OptionsMakefile->GetSafeDefinition("BUNDO_PACKAGE_FILE_NAME");
    for (auto const& component : this->ComponentMap) {
      std::string const& name = component.first;
      std::string output = packageName + "-" + name + ".rpm";
      std::string package = parent + "/" + output;
      std::string tree = temporary + "/" + name;
      this->SetOption("BUNDO_TEMPORARY_DIRECTORY", tree.c_str());
      this->SetOption("BUNDO_OUTPUT_FILE_NAME", output.c_str());
      this->SetOption("BUNDO_TEMPORARY_PACKAGE_FILE_NAME", package.c_str());
      this->SetOption("BUNDO_RPM_PACKAGE_COMPONENT", name.c_str());
      if (!this->RunScript({ tree })) {
        result = 0;
      }
      this->PackageFileNames.push_back(package);
    }
  } else {
    // A component-wise staging put each component below its name; the one package holds them
    // all, each from its own tree.
    std::vector<std::string> roots;
    for (auto const& component : this->ComponentMap) {
      roots.push_back(temporary + "/" + component.first);
    }
    if (roots.empty()) {
      roots.push_back(temporary);
    }
    if (!this->RunScript(roots)) {
      result = 0;
    }
  }
  if (!this->IsSet("RPMBUILD_EXECUTABLE")) {
    plBundoLogger(this->Logger, plBundoLog::LOG_ERROR, "Cannot find rpmbuild\n");
    result = 0;
  }
  return result;
}
