#include "plExternalMakefileProjectGenerator.h"

#include <cstring>

std::string plExternalMakefileProjectGenerator::CreateFullGeneratorName(const char* globalGenerator,
                                                                        const char* extraGenerator)
{
  std::string fullName;
  if (!globalGenerator) {
    return fullName;
  }
  if (extraGenerator && *extraGenerator) {
    fullName = extraGenerator;
    fullName += " - ";
  }
  fullName += globalGenerator;
  return fullName;
}

const char* plExternalMakefileProjectGenerator::GetGlobalGeneratorName(const char* fullName)
{
  if (!fullName || this->SupportedGlobalGenerators.empty()) {
    return nullptr;
  }
  if (strcmp(fullName, this->GetName()) == 0) {
    return this->SupportedGlobalGenerators[0].c_str();
  }
  for (std::string const& g : this->SupportedGlobalGenerators) {
    if (CreateFullGeneratorName(g.c_str(), this->GetName()) == fullName) {
      return g.c_str();
    }
  }
  return nullptr;
}
