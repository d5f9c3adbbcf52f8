// plInstallGenerator: the base of the install rules of a directory's "plon_install.plon": a
// destination, a component block around the rule and the FILE(INSTALL) line every rule writes.
// Held by its directory (plMakefile) and deleted through the virtual destructor.
#ifndef plInstallGenerator_h
#define plInstallGenerator_h

#include "plScriptGenerator.h"

#include <string>
#include <vector>

class plInstallGenerator : public plScriptGenerator
{
public:
  // A null destination or component is stored as empty text.
  plInstallGenerator(const char* destination,
                     std::vector<std::string> const& configurations,
                     const char* component);
  ~plInstallGenerator() override;

  // One FILE(INSTALL) line.  type is a plTarget::TargetType; the permission texts are keywords
  // each preceded by a blank and literalArgs starts with a blank, written as given; null or
  // empty texts are "not given".
  void AddInstallRule(std::ostream& os,
                      int type,
                      std::vector<std::string> const& files,
                      bool optional = false,
                      const char* filePermissions = nullptr,
                      const char* dirPermissions = nullptr,
                      const char* rename = nullptr,
                      const char* literalArgs = nullptr,
                      Indent const& indent = Indent());

  // The condition under which a rule of the component runs.
  static std::string CreateComponentTest(const char* component);

  // The destination as the project gave it.
  const std::string& GetDestination() const { return this->Destination; }
  const std::string& GetComponent() const { return this->Component; }
  // The destination as script text: empty, absolute, or below ${PLON_INSTALL_PREFIX}.
  std::string GetInstallDestination() const;
  bool InstallsForConfig(const char* config) const { return this->GeneratesForConfig(config); }

protected:
  void GenerateScript(std::ostream& os) override;

  std::string Destination;
  std::string Component;
};

#endif
