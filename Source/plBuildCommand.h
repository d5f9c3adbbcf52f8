// plBuildCommand: the script command `build_command`; it stores in a variable the command line
// that builds the project with the build tool of the current generator.  Prototype owned by
// the command table; each call runs on a fresh clone.
#ifndef plBuildCommand_h
#define plBuildCommand_h

#include "plCommandBase.h"

class plBuildCommand : public plCommandBase<plBuildCommand>
{
public:
  static constexpr const char* ClassName = "plBuildCommand";
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
  const char* GetName() override { return "build_command"; }
  const char* GetTerseDocumentation() override
  {
    return "Get the command line to build this project.";
  }
  const char* GetFullDocumentation() override
  {
    return "  build_command(<variable>\n"
           "                [CONFIGURATION <config>]\n"
           "                [PROJECT_NAME <projname>]\n"
           "                [TARGET <target>])\n"
           "Stores in <variable> the command line that builds the project with the build tool of "
           "the generator in use, for scripts that run a build themselves.  CONFIGURATION names "
           "the configuration (default: the environment variable PLON_CONFIG_TYPE, else "
           "Release), PROJECT_NAME the project (default: the current one) and TARGET the target "
           "to build (default: the whole project).  The build tool is PLON_MAKE_PROGRAM, which "
           "enabling a language finds.\n"
           "  build_command(<cachevariable> <makecommand>)\n"
           "The older form, kept for compatibility: stores the command line that builds the "
           "whole project with the build tool <makecommand> (a full path) as the cache entry "
           "<cachevariable>, unless that variable has a value already.";
  }

  virtual bool MainSignature(std::vector<std::string> const& args);
  virtual bool TwoArgsSignature(std::vector<std::string> const& args);
};

#endif
