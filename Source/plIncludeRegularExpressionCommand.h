// plIncludeRegularExpressionCommand: the script command `include_regular_expression`; it sets
// the patterns that steer the build-time scan for included headers in the directory.
// Prototype owned by the command table; each call runs on a fresh clone.
#ifndef plIncludeRegularExpressionCommand_h
#define plIncludeRegularExpressionCommand_h

#include "plCommandBase.h"

class plIncludeRegularExpressionCommand : public plCommandBase<plIncludeRegularExpressionCommand>
{
public:
  static constexpr const char* ClassName = "plIncludeRegularExpressionCommand";
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
  const char* GetName() override { return "include_regular_expression"; }
  const char* GetTerseDocumentation() override
  {
    return "Set the regular expression used for dependency checking.";
  }
  const char* GetFullDocumentation() override
  {
    return "  include_regular_expression(regex_match [regex_complain])\n"
           "Only included files whose names match regex_match (default \"^.*$\") are "
           "followed by the dependency scan, and only missing included files that match "
           "regex_complain (default \"^$\") are reported.";
  }
};

#endif
