#include "plMessageCommand.h"

#include "plMakefile.h"
#include "plSystemTools.h"

bool plMessageCommand::InitialPass(std::vector<std::string> const& args, plExecutionStatus&)
{
  if (args.empty()) {
    this->SetError("called with incorrect number of arguments");
    return false;
  }
  std::vector<std::string>::const_iterator i = args.begin();

  enum
  {
    Plain,
    Status,
    Diagnostic
  } kind = Diagnostic;
  plon::MessageType type = plon::MESSAGE;
  bool fatal = false;
  if (*i == "SEND_ERROR") {
    type = plon::FATAL_ERROR;
    ++i;
  } else if (*i == "FATAL_ERROR") {
    type = plon::FATAL_ERROR;
    fatal = true;
    ++i;
  } else if (*i == "WARNING") {
    type = plon::WARNING;
    ++i;
  } else if (*i == "AUTHOR_WARNING") {
    type = plon::AUTHOR_WARNING;
    ++i;
  } else if (*i == "STATUS") {
    kind = Status;
    ++i;
  } else {
    kind = Plain;
  }

  std::string message;
  for (; i != args.end(); ++i) {
    message += *i;
  }

  switch (kind) {
    case Plain:
      plSystemTools::Message(message.c_str());
      break;
    case Status:
      this->Makefile->DisplayStatus(message.c_str(), -1);
      break;
    case Diagnostic:
      this->Makefile->IssueMessage(type, message);
      break;
  }
  if (fatal) {
    plSystemTools::SetFatalErrorOccured();
  }
  return true;
}
