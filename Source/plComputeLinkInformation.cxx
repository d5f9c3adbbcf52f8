#include "plComputeLinkInformation.h"

#include "plSystemTools.h"
#include "plTarget.h"

plComputeLinkInformation::plComputeLinkInformation(plTarget* target, const char* config)
  : Target(target)
  , Config(config ? config : "")
  , HasConfig(config != nullptr)
{
  if (const char* lang = target->GetLinkerLanguage(config)) {
    this->LinkLanguage = lang;
  }
}

plComputeLinkInformation::~plComputeLinkInformation() = default;

bool plComputeLinkInformation::Compute()
{
  switch (this->Target->GetType()) {
    case plTarget::EXECUTABLE:
    case plTarget::STATIC_LIBRARY:
    case plTarget::SHARED_LIBRARY:
    case plTarget::MODULE_LIBRARY:
      break;
    default:
      return false;
  }
  if (this->LinkLanguage.empty()) {
    plSystemTools::Error("Plon can not determine linker language for target:",
                         this->Target->GetName());
    return false;
  }
  // The link items, search directories and run-time path are computed by the link-line
  // computation proper; until it exists a linkable target with a linker language is complete.
  return true;
}
