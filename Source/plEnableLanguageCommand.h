// plEnableLanguageCommand: the script command `enable_language`; it enables further languages
// without touching any project variable.  Prototype owned by the command table; each call
// runs on a fresh clone.
#ifndef plEnableLanguageCommand_h
#define plEnableLanguageCommand_h

#include "plCommandBase.h"

class plEnableLanguageCommand : public plCommandBase<plEnableLanguageCommand>
{
public:
  static constexpr const char* ClassName = "plEnableLanguageCommand";
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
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
