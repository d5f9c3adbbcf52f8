// plComputeLinkInformation: the link computation of one target and configuration.  Created
// and owned by the target it serves (plTarget::GetLinkInformation), one per configuration name.
#ifndef plComputeLinkInformation_h
#define plComputeLinkInformation_h

#include <string>

class plTarget;

class plComputeLinkInformation
{
public:
  // config may be null; null and "" both mean no configuration.
  plComputeLinkInformation(plTarget* target, const char* config);
  ~plComputeLinkInformation();
  plComputeLinkInformation(const plComputeLinkInformation&) = delete;
  plComputeLinkInformation& operator=(const plComputeLinkInformation&) = delete;

  // False, silently, for a target that is not linked; false with an error when the target has
  // no linker language.
  bool Compute();

  // The configuration as given, null when none.
  const char* GetConfig() const { return this->HasConfig ? this->Config.c_str() : nullptr; }
  // The linker language for the configuration, null when the target has none.
  const char* GetLinkLanguage() const
  {
    return this->LinkLanguage.empty() ? nullptr : this->LinkLanguage.c_str();
  }

private:
  plTarget* Target;
  // Copied: the caller's text need not outlive this object.
  std::string Config;
  bool HasConfig;
  std::string LinkLanguage;
};

#endif
