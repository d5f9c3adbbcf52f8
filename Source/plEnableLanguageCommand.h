// plEnableLanguageCommand: the script command `enable_language`; it enables further languages
// without touching any project variable.  Prototype owned by the command table; each call
// runs on a fresh clone.
#ifndef plEnableLanguageCommand_h
#define plEnableLanguageCommand_h

#include "plCommand.h"

class plEnableLanguageCommand : public plCommand
{
public:
  ~plEnableLanguageCommand() override;
  const char* GetNameOfClass() override { return "plEnableLanguageCommand"; }
  bool IsA(const char* type) override;
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
  plCommand* Clone() override { return new plEnableLanguageCommand; }
  const char* GetName() override { return "enable_language"; }
  const char* GetTerseDocumentation() override { return "Enable a language (CXX/C/Fortran/etc)"; }
  const char* GetFullDocumentation() override
  {
    return "  enable_language(languageName [OPTIONAL] )\n"
           "Enables the languages named, as project() does for its languages, without "
           "setting any project variable.  OPTIONAL, which may stand anywhere, marks the "
           "languages as optional.";
  }
};

#endif
