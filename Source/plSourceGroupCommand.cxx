#include "plSourceGroupCommand.h"

#include "hosys/SystemTools.h"
#include "plMakefile.h"
#include "plSourceGroup.h"

#include <cstring>

namespace {

// Splits a group name at any of the separator characters; runs of separators count as one.
// A name without any level gives one empty name, the unnamed group.
std::vector<std::string> tokenize(const std::string& text, const std::string& separators)
{
  std::vector<std::string> names;
  std::string::size_type start = text.find_first_not_of(separators);
  while (start != std::string::npos) {
    std::string::size_type end = text.find_first_of(separators, start);
    names.push_back(text.substr(start, end == std::string::npos ? end : end - start));
    start = end == std::string::npos ? end : text.find_first_not_of(separators, end);
  }
  if (names.empty()) {
    names.emplace_back();
  }
  return names;
}

} // namespace

bool plSourceGroupCommand::InitialPass(std::vector<std::string> const& args, plExecutionStatus&)
{
  if (args.empty()) {
    this->SetError("called with incorrect number of arguments");
    return false;
  }
  const char* delimiter = this->Makefile->GetDefinition("SOURCE_GROUP_DELIMITER");
  std::vector<std::string> path = tokenize(args[0], delimiter ? delimiter : "\\");

  // AddSourceGroup creates every missing level, so the second lookup finds the group.
  plSourceGroup* sg = this->Makefile->GetSourceGroup(path);
  if (!sg) {
    this->Makefile->AddSourceGroup(path);
    sg = this->Makefile->GetSourceGroup(path);
  }

  // The older form; a lone keyword is still the keyword, so that a missing regex is reported.
  if (args.size() == 2 && args[1] != "FILES" && args[1] != "REGULAR_EXPRESSION") {
    sg->SetGroupRegex(args[1].c_str());
    return true;
  }

  bool files = false;
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "REGULAR_EXPRESSION") {
      if (++i >= args.size()) {
        this->SetError("REGULAR_EXPRESSION argument given without a regex.");
        return false;
      }
      sg->SetGroupRegex(args[i].c_str());
      files = false;
    } else if (args[i] == "FILES") {
      files = true;
    } else if (files) {
      std::string src = args[i];
      if (!plsys::SystemTools::FileIsFullPath(src.c_str())) {
        src = std::string(this->Makefile->GetStartDirectory()) + "/" + src;
      }
      src = plsys::SystemTools::CollapseFullPath(src.c_str());
      sg->AddGroupFile(src.c_str());
    } else {
      this->SetError("Unknown argument \"" + args[i] +
                     "\".  Perhaps the FILES keyword is missing.\n");
      return false;
    }
  }
  return true;
}
