// plMessageCommand: the script command `message`; it shows a text as plain output, status line,
// warning or error. Prototype owned by the command table; each call runs on a fresh clone.
#ifndef plMessageCommand_h
#define plMessageCommand_h

#include "plCommandBase.h"

class plMessageCommand : public plCommandBase<plMessageCommand>
{
public:
  static constexpr const char* ClassName = "plMessageCommand";
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
  bool IsScriptable() override { return true; }
  const char* GetName() override { return "message"; }
  const char* GetTerseDocumentation() override { return "Display a message to the user."; }
  const char* GetFullDocumentation() override
  {
    return "  message([STATUS|WARNING|AUTHOR_WARNING|FATAL_ERROR|SEND_ERROR]\n"
           "          \"message to display\" ...)\n"
           "Shows the arguments, joined, to the user.  STATUS prints a status line, "
           "WARNING and AUTHOR_WARNING a warning, SEND_ERROR an error after which the "
           "script goes on but nothing is generated, FATAL_ERROR an error that stops "
           "processing.  Without a mode word the text is printed on standard error.";
  }
};

#endif
