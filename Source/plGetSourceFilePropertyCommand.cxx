/*
 * Looks up one property of a source file and stores it as a variable of the calling directory. An
 * unknown file or unset property is an answer, not an error; only a wrong argument count fails.
 */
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
  // Only LOCATION may create the entry; other properties leave an unknown file unknown.
  if (!sf && property == "LOCATION") {
    sf = this->Makefile->GetOrCreateSource(file.c_str(), false);
  }
  if (!sf) {
    this->Makefile->AddDefinition(variable, "NOTFOUND");
    return true;
  }
  // Asked through GetLanguage, since the language may come from the extension without being set as
  // a property.
  if (property == "LANGUAGE") {
    // A file of no known language leaves the variable as the caller had it.
    if (const char* language = sf->GetLanguage()) {
      this->Makefile->AddDefinition(variable, language);
    }
    return true;
  }
  const char* value = sf->GetPropertyForUser(property.c_str());
  this->Makefile->AddDefinition(variable, value ? value : "NOTFOUND");
  return true;
}
