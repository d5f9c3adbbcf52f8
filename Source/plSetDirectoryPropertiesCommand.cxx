#include "plSetDirectoryPropertiesCommand.h"

#include "plMakefile.h"

bool plSetDirectoryPropertiesCommand::InitialPass(std::vector<std::string> const& args,
                                                  plExecutionStatus&)
{
  if (args.empty()) {
    this->SetError("called with incorrect number of arguments");
    return false;
  }
  // The first word stands for PROPERTIES whatever it says.
  std::string errors;
  if (!RunCommand(this->Makefile, args.begin() + 1, args.end(), errors)) {
    this->SetError(errors);
    return false;
  }
  return true;
}

bool plSetDirectoryPropertiesCommand::RunCommand(plMakefile* mf,
                                                 std::vector<std::string>::const_iterator first,
                                                 std::vector<std::string>::const_iterator last,
                                                 std::string& errors)
{
  for (auto i = first; i != last; i += 2) {
    const std::string& name = *i;
    if (i + 1 == last) {
      errors = "Wrong number of arguments";
      return false;
    }
    if (name == "VARIABLES") {
      errors = "Variables and cache variables should be set using SET command";
      return false;
    }
    if (name == "MACROS") {
      errors = "Commands and macros cannot be set using SET_PLON_PROPERTIES";
      return false;
    }
    mf->SetProperty(name.c_str(), (i + 1)->c_str());
  }
  return true;
}
