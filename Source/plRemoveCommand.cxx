/*
 * Rewrites a list variable without the elements named in the call: the stored value and the
 * remaining arguments are both split into list elements, and matches are by whole string.
 */
#include "plRemoveCommand.h"

#include "plMakefile.h"
#include "plSystemTools.h"

#include <unordered_set>

const char* plRemoveCommand::GetFullDocumentation()
{
  return "  remove(VAR VALUE VALUE ...)\n"
         "Removes VALUE from the variable VAR.  This is typically used to remove entries from "
         "a vector (e.g. semicolon separated list).  VALUE is expanded.";
}

bool plRemoveCommand::InitialPass(std::vector<std::string> const& args, plExecutionStatus&)
{
  // No arguments, like an undefined variable below, count as success and write nothing.
  if (args.empty()) {
    return true;
  }
  std::string const& variable = args[0];
  const char* cacheValue = this->Makefile->GetDefinition(variable);
  if (!cacheValue) {
    return true;
  }
  std::vector<std::string> varArgsExpanded;
  plSystemTools::ExpandListArgument(cacheValue, varArgsExpanded);
  std::vector<std::string> argsExpanded;
  plSystemTools::ExpandList(std::vector<std::string>(args.begin() + 1, args.end()), argsExpanded);
  std::unordered_set<std::string> const toRemove(argsExpanded.begin(), argsExpanded.end());

  std::string value;
  // Stays empty until an element is kept, so a dropped first element leaves no leading ";":
  // "a;b;a;c" without "a" gives "b;c".
  const char* sep = "";
  for (std::string const& item : varArgsExpanded) {
    if (toRemove.count(item) == 0) {
      value += sep;
      value += item;
      sep = ";";
    }
  }
  this->Makefile->AddDefinition(variable, value.c_str());
  return true;
}
