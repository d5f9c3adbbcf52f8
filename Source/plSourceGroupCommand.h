// plSourceGroupCommand: the script command `source_group`; it defines a possibly nested group
// of sources, by explicit files or a regular expression, for the IDE project writers.
// Prototype owned by the command table; each call runs on a fresh clone.
#ifndef plSourceGroupCommand_h
#define plSourceGroupCommand_h

#include "plCommandBase.h"

class plSourceGroupCommand : public plCommandBase<plSourceGroupCommand>
{
public:
  static constexpr const char* ClassName = "plSourceGroupCommand";
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
  const char* GetName() override { return "source_group"; }
  const char* GetTerseDocumentation() override
  {
    return "Define a grouping for sources in the makefile.";
  }
  const char* GetFullDocumentation() override
  {
    return "  source_group(name [REGULAR_EXPRESSION regex] [FILES src1 src2 ...])\n"
           "Defines a group into which project files place sources: those listed after "
           "FILES and those whose names match the expression.  A listed file wins over an "
           "expression; among expressions the group defined last wins.  A name such as "
           "outer\\\\inner names a group inside another; SOURCE_GROUP_DELIMITER replaces "
           "the backslash as the separator.  The older form\n"
           "  source_group(name regex)\n"
           "is the same as source_group(name REGULAR_EXPRESSION regex).";
  }
};

#endif
