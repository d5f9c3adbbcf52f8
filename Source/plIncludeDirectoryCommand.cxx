#include "plIncludeDirectoryCommand.h"

#include "hosys/SystemTools.h"
#include "plMakefile.h"
#include "plSystemTools.h"

#include <cstring>

bool plIncludeDirectoryCommand::InitialPass(std::vector<std::string> const& args,
                                            plExecutionStatus&)
{
  if (args.empty()) {
    return true;
  }
  auto i = args.begin();
  bool before = this->Makefile->IsOn("PLON_INCLUDE_DIRECTORIES_BEFORE");
  if (*i == "BEFORE") {
    before = true;
    ++i;
  } else if (*i == "AFTER") {
    before = false;
    ++i;
  }
  bool system = false;
  for (; i != args.end(); ++i) {
    if (*i == "SYSTEM") {
      system = true;
      continue;
    }
    if (i->empty()) {
      this->SetError("given empty-string as include directory.");
      return false;
    }
    this->AddDirectory(*i, before, system);
  }
  return true;
}

void plIncludeDirectoryCommand::AddDirectory(const std::string& text, bool before, bool system)
{
  // A list of directories read from a file or a program's output comes one per line.
  std::string::size_type nl = text.find('\n');
  if (nl != std::string::npos) {
    if (nl > 0) {
      this->AddDirectory(text.substr(0, nl), before, system);
    }
    if (nl + 1 < text.size()) {
      this->AddDirectory(text.substr(nl + 1), before, system);
    }
    return;
  }

  std::string::size_type b = text.find_first_not_of(" \r");
  if (b == std::string::npos) {
    return;
  }
  std::string::size_type e = text.find_last_not_of(" \r");
  std::string dir = text.substr(b, e - b + 1);

  // A not-found result of a find command stays recognisable in the list.
  if (!plSystemTools::IsOff(dir.c_str())) {
    plsys::SystemTools::ConvertToUnixSlashes(dir);
    if (!plsys::SystemTools::FileIsFullPath(dir.c_str())) {
      dir = std::string(this->Makefile->GetStartDirectory()) + "/" + dir;
    }
  }
  this->Makefile->AddIncludeDirectory(dir.c_str(), before);
  if (system) {
    this->Makefile->AddSystemIncludeDirectory(dir.c_str());
  }
}
