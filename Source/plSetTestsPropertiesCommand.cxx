#include "plSetTestsPropertiesCommand.h"

#include "plMakefile.h"
#include "plSetTargetPropertiesCommand.h"
#include "plTest.h"

bool plSetTestsPropertiesCommand::InitialPass(std::vector<std::string> const& args,
                                              plExecutionStatus&)
{
  if (args.empty()) {
    this->SetError("called with incorrect number of arguments");
    return false;
  }
  std::vector<std::string> names;
  std::vector<std::string> pairs;
  std::string errors;
  if (!plSetTargetPropertiesCommand::ReadNamesAndPairs(args, names, pairs, errors)) {
    this->SetError(errors);
    return false;
  }
  for (std::string const& name : names) {
    if (!SetOneTest(name, pairs, this->Makefile, errors)) {
      this->SetError(errors);
      return false;
    }
  }
  return true;
}

bool plSetTestsPropertiesCommand::SetOneTest(const std::string& name,
                                             std::vector<std::string> const& pairs,
                                             plMakefile* mf,
                                             std::string& errors)
{
  plTest* test = mf->GetTest(name.c_str());
  if (!test) {
    errors = "Can not find test to add properties to: " + name;
    return false;
  }
  for (std::size_t k = 0; k + 1 < pairs.size(); k += 2) {
    test->SetProperty(pairs[k].c_str(), pairs[k + 1].c_str());
  }
  return true;
}
