// Module documentation: the leading comment block of every module file becomes one entry of the
// standard or custom modules section, and a single module is looked up by name.
#include "plDocumentation.h"

#include "hosys/Directory.h"
#include "plSystemTools.h"

#include <algorithm>
#include <fstream>
#include <iostream>

namespace {

const char* plModulesDocumentationDescription[][3] = {
  { nullptr,
    "The following modules are provided with Plon. They can be used with "
    "INCLUDE(ModuleName).",
    nullptr },
  { nullptr,
    "  Plon Modules - Modules coming with Plon, the cross-platform makefile generator.",
    nullptr },
  { nullptr,
    "This is the documentation for the modules and scripts coming with Plon. Using these "
    "modules you can check the computer system for installed software packages, features of "
    "the compiler and the existance of headers to name just a few.",
    nullptr },
  { nullptr, nullptr, nullptr }
};

const char* plCustomModulesDocumentationDescription[][3] = {
  { nullptr,
    "The following modules are also available for Plon. They can be used with "
    "INCLUDE(ModuleName).",
    nullptr },
  { nullptr, "  Custom Plon Modules - Additional Modules for Plon.", nullptr },
  { nullptr,
    "This is the documentation for additional modules and scripts for Plon. Using these "
    "modules you can check the computer system for installed software packages, features of "
    "the compiler and the existance of headers to name just a few.",
    nullptr },
  { nullptr, nullptr, nullptr }
};

const char plModuleExtension[] = ".plon";

} // namespace

bool plDocumentation::CreateModulesSection()
{
  auto section = std::make_unique<plDocumentationSection>("Standard Plon Modules", "MODULES");
  std::string dir = this->RootDirectory + "/Modules";
  plsys::Directory listing;
  if (listing.Load(dir.c_str()) && listing.GetNumberOfFiles() > 0) {
    section->Append(plModulesDocumentationDescription);
    this->CreateModuleDocsForDir(dir, *section);
  }
  this->SetSection("Modules", std::move(section));
  return true;
}

bool plDocumentation::CreateCustomModulesSection()
{
  std::vector<std::string> dirs;
  plSystemTools::ExpandListArgument(this->ModulePath, dirs);
  plDocumentationSection* section = nullptr;
  for (const std::string& dir : dirs) {
    plsys::Directory listing;
    if (!listing.Load(dir.c_str()) || listing.GetNumberOfFiles() == 0) {
      continue;
    }
    if (!section) {
      auto custom =
        std::make_unique<plDocumentationSection>("Custom Plon Modules", "CUSTOM MODULES");
      custom->Append(plCustomModulesDocumentationDescription);
      section = custom.get();
      this->SetSection("Custom Plon Modules", std::move(custom));
    }
    this->CreateModuleDocsForDir(dir, *section);
  }
  return true;
}

void plDocumentation::CreateModuleDocsForDir(const std::string& dir,
                                             plDocumentationSection& section)
{
  plsys::Directory listing;
  if (!listing.Load(dir.c_str())) {
    return;
  }
  std::vector<std::string> names;
  for (unsigned long i = 0; i < listing.GetNumberOfFiles(); ++i) {
    names.emplace_back(listing.GetFile(i));
  }
  std::sort(names.begin(), names.end());
  const size_t extLen = sizeof(plModuleExtension) - 1;
  for (const std::string& name : names) {
    if (name.size() <= extLen || name.compare(name.size() - extLen, extLen, plModuleExtension)) {
      continue;
    }
    std::string module = name.substr(0, name.size() - extLen);
    if (!this->SeenModules.insert(module).second) {
      continue;
    }
    this->CreateSingleModule(dir + "/" + name, module, section);
  }
}

bool plDocumentation::CreateSingleModule(const std::string& path,
                                         const std::string& moduleName,
                                         plDocumentationSection& section)
{
  std::ifstream fin(path.c_str());
  if (!fin) {
    std::cerr << "Internal error: can not open module." << path << std::endl;
    return false;
  }
  std::string brief = " ";
  std::string full;
  bool newParagraph = true;
  std::string line;
  while (fin && plsys::SystemTools::GetLineFromStream(fin, line)) {
    if (line.empty() || line[0] != '#') {
      break;
    }
    if (line.size() <= 2) {
      full += "\n";
      newParagraph = true;
    } else if (line[2] == '-') {
      brief = line.size() > 4 ? line.substr(4) : std::string();
    } else if (line[1] == ' ' && line[2] == ' ') {
      if (!newParagraph) {
        full += "\n";
        newParagraph = true;
      }
      full += line.substr(1);
      full += "\n";
    } else {
      if (!newParagraph) {
        full += " ";
      }
      full += line.substr(line[1] == ' ' ? 2 : 1);
      newParagraph = false;
    }
  }
  if (full.size() < 2 && brief.size() == 1) {
    return false;
  }
  section.Append(moduleName.c_str(), brief.c_str(), full.c_str());
  return true;
}

bool plDocumentation::PrintDocumentationSingleModule(std::ostream& os)
{
  if (this->RequestArgument.empty()) {
    os << "Argument --help-module needs a module name.\n";
    return false;
  }
  std::string found;
  std::vector<std::string> dirs;
  plSystemTools::ExpandListArgument(this->ModulePath, dirs);
  for (const std::string& dir : dirs) {
    std::string candidate = dir + "/" + this->RequestArgument + plModuleExtension;
    if (plsys::SystemTools::FileExists(candidate.c_str())) {
      found = candidate;
      break;
    }
  }
  if (found.empty()) {
    std::string candidate =
      this->RootDirectory + "/Modules/" + this->RequestArgument + plModuleExtension;
    if (plsys::SystemTools::FileExists(candidate.c_str())) {
      found = candidate;
    }
  }
  if (!found.empty()) {
    auto section = std::make_unique<plDocumentationSection>("Standard Plon Modules", "MODULES");
    plDocumentationSection* modules = section.get();
    this->SetSection("Modules", std::move(section));
    if (this->CreateSingleModule(found, this->RequestArgument, *modules)) {
      plDocumentationEntry entry = modules->GetEntries().back();
      plDocumentationEnums::Form form = this->ActiveFormatter->GetForm();
      // Markup must stay one element, so there the file's place is a last paragraph.
      bool markup =
        form == plDocumentationEnums::FormHTML || form == plDocumentationEnums::FormDocbook;
      if (markup) {
        entry.Full += (entry.Full.empty() ? "" : "\n") + std::string("Defined in: ") + found;
      }
      this->PrintDocumentationCommand(os, entry);
      if (!markup) {
        os << "\n       Defined in: " << found << "\n";
      }
      return true;
    }
  }
  os << "Argument \"" << this->RequestArgument << "\" to --help-module is not a Plon module.\n";
  return false;
}
