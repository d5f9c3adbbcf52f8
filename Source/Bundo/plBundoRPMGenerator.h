// plBundoRPMGenerator: RPM packages.  It prepares the packaging variables and runs the module
// script "BundoRPM.plon", which builds the package with rpmbuild; with component installation
// on and component groups known, once per component.  Owned by the generator factory.
#ifndef plBundoRPMGenerator_h
#define plBundoRPMGenerator_h

#include "plBundoGenerator.h"

#include <string>
#include <vector>

class plBundoRPMGenerator : public plBundoGenerator
{
public:
  static plBundoGenerator* CreateGenerator() { return new plBundoRPMGenerator; }
  const char* GetNameOfClass() override { return "plBundoRPMGenerator"; }
  bool IsA(const char* type) override;
  const char* GetOutputExtension() override { return ".rpm"; }

  int InitializeInternal() override;
  int PackageFiles() override;
  bool SupportsComponentInstallation() override;

private:
  // Runs the module script once for a package of the staged trees roots; false after logging
  // when it failed.
  bool RunScript(std::vector<std::string> const& roots);
};

#endif
