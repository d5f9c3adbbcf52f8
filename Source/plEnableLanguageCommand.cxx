#include "plEnableLanguageCommand.h"

#include "plMakefile.h"

bool plEnableLanguageCommand::InitialPass(std::vector<std::string> const& args, plExecutionStatus&)
{
  if (args.empty()) {
    this->SetError("called with incorrect number of arguments");
    return false;
  }
  bool optional = false;
  std::vector<std::string> languages;
  for (const std::string& arg : args) {
    if (arg == "OPTIONAL") {
      optional = true;
    } else {
      languages.push_back(arg);
    }
  }
  this->Makefile->EnableLanguage(languages, optional);
  return true;
}
