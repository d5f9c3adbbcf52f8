/*
 * Answers a query about the run or the calling directory and stores the answer as a variable
 * there. Three names are computed as lists; other names go to the Plon instance as ordinary
 * properties.
 */
#include "plGetPlonPropertyCommand.h"

#include "plGlobalGenerator.h"
#include "plMakefile.h"
#include "plSystemTools.h"
#include "plon.h"

#include <cstring>

namespace {

// The installation components the run's install rules recorded (a sorted set), for a global
// generator that keeps them; an empty list for one that does not.
template<typename Generator>
auto InstallComponentsOf(Generator* gg, int) -> decltype(gg->GetInstallComponents(), std::string())
{
  std::string joined;
  for (std::string const& c : gg->GetInstallComponents()) {
    if (!joined.empty()) {
      joined += ";";
    }
    joined += c;
  }
  return joined;
}

// Chosen only when the generator type has no GetInstallComponents, which removes the other
// overload. When both exist, the literal 0 passed by the caller matches int exactly and that one
// wins over long.
template<typename Generator>
std::string InstallComponentsOf(Generator*, long)
{
  return std::string();
}

} // namespace

bool plGetPlonPropertyCommand::InitialPass(std::vector<std::string> const& args, plExecutionStatus&)
{
  if (args.size() < 2) {
    this->SetError("called with incorrect number of arguments");
    return false;
  }
  // Remains the answer when a property has no value or there is no Plon instance.
  std::string output = "NOTFOUND";
  if (args[1] == "VARIABLES") {
    output = plSystemTools::JoinList(this->Makefile->GetDefinitions());
  } else if (args[1] == "MACROS") {
    this->Makefile->GetListOfMacros(output);
  } else if (args[1] == "COMPONENTS") {
    // Cleared so that having no components reads as an empty list, not as NOTFOUND.
    output.clear();
    plon* pl = this->Makefile->GetPlonInstance();
    if (plGlobalGenerator* gg = pl ? pl->GetGlobalGenerator() : nullptr) {
      output = InstallComponentsOf(gg, 0);
    }
  } else if (plon* pl = this->Makefile->GetPlonInstance()) {
    if (const char* prop = pl->GetProperty(args[1].c_str())) {
      output = prop;
    }
  }
  this->Makefile->AddDefinition(args[0], output.c_str());
  return true;
}
