#include "plGetSourceFilePropertyCommand.h"

#include "plMakefile.h"
#include "plSourceFile.h"

bool plGetSourceFilePropertyCommand::InitialPass(std::vector<std::string> const& args,
                                                 plExecutionStatus&)
{
  if (args.size() != 3) {
    this->SetError("called with incorrect number of arguments");
    return false;
  }
  const std::string& variable = args[0];
  const std::string& file = args[1];
  const std::string& property = args[2];
  plSourceFile* sf = this->Makefile->GetSource(file.c_str());
  if (!sf && property == "LOCATION") {
    sf = this->Makefile->GetOrCreateSource(file.c_str(), false);
  }
  // Every path stores a value, so a stale one never survives (no language is NOTFOUND too).
  const char* value = nullptr;
  if (sf) {
    value = property == "LANGUAGE" ? sf->GetLanguage() : sf->GetPropertyForUser(property.c_str());
  }
  this->Makefile->AddDefinition(variable, value ? value : "NOTFOUND");
  return true;
}
