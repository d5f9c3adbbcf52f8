#include "plSetTargetPropertiesCommand.h"

#include "plMakefile.h"
#include "plTarget.h"

bool plSetTargetPropertiesCommand::ReadNamesAndPairs(std::vector<std::string> const& args,
                                                     std::vector<std::string>& names,
                                                     std::vector<std::string>& pairs,
                                                     std::string& errors)
{
  auto i = args.begin();
  for (; i != args.end() && *i != "PROPERTIES"; ++i) {
    names.push_back(*i);
  }
  if (i != args.end()) {
    ++i;
    if ((args.end() - i) % 2 != 0) {
      errors = "called with incorrect number of arguments.";
      return false;
    }
    pairs.assign(i, args.end());
  }
  if (pairs.empty()) {
    errors = "called with illegal arguments, maybe missing a PROPERTIES specifier?";
    return false;
  }
  return true;
}

bool plSetTargetPropertiesCommand::InitialPass(std::vector<std::string> const& args,
                                               plExecutionStatus&)
{
  if (args.size() < 2) {
    this->SetError("called with incorrect number of arguments");
    return false;
  }
  std::vector<std::string> names;
  std::vector<std::string> pairs;
  std::string errors;
  if (!ReadNamesAndPairs(args, names, pairs, errors)) {
    this->SetError(errors);
    return false;
  }
  for (std::string const& name : names) {
    if (!SetOneTarget(name, pairs, this->Makefile)) {
      this->SetError("Can not find target to add properties to: " + name);
      return false;
    }
  }
  return true;
}

bool plSetTargetPropertiesCommand::SetOneTarget(const std::string& name,
                                                std::vector<std::string> const& pairs,
                                                plMakefile* mf)
{
  plTarget* target = mf->FindTargetToUse(name);
  if (!target) {
    return false;
  }
  for (std::size_t k = 0; k + 1 < pairs.size(); k += 2) {
    target->SetProperty(pairs[k].c_str(), pairs[k + 1].c_str());
    target->CheckProperty(pairs[k].c_str(), mf);
  }
  return true;
}
