// plInstallScriptGenerator: an install rule that runs a script file, or code the project gave,
// when the install script runs.  Held by its directory, or made by the directory generator for
// the pre- and post-install scripts of targets.
#ifndef plInstallScriptGenerator_h
#define plInstallScriptGenerator_h

#include "plInstallGenerator.h"

#include <string>

class plInstallScriptGenerator : public plInstallGenerator
{
public:
  // With code, script is written into the install script as it is; else it names a file.
  plInstallScriptGenerator(const char* script, bool code, const char* component);
  ~plInstallScriptGenerator() override;

protected:
  void GenerateScript(std::ostream& os) override;

  std::string Script;
  bool Code;
};

#endif
