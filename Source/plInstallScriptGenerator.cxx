/*
 * Writes a component block that runs the project's script or code at install time, replacing the
 * base GenerateScript and so leaving out its per-configuration step.
 */
#include "plInstallScriptGenerator.h"

// No destination or configurations are passed on, because this rule copies no files.
plInstallScriptGenerator::plInstallScriptGenerator(const char* script,
                                                   bool code,
                                                   const char* component)
  : plInstallGenerator(nullptr, std::vector<std::string>(), component)
  , Script(script ? script : "")
  , Code(code)
{
}

plInstallScriptGenerator::~plInstallScriptGenerator() = default;

void plInstallScriptGenerator::GenerateScript(std::ostream& os)
{
  Indent indent(2);
  std::string test = CreateComponentTest(this->Component.c_str());
  os << "IF(" << test << ")\n";
  if (this->Code) {
    // The project wrote this code for the install script: it goes in as it is.
    os << indent << this->Script << "\n";
  } else {
    os << indent << "INCLUDE(" << Quote(this->Script) << ")\n";
  }
  os << "ENDIF(" << test << ")\n\n";
}
