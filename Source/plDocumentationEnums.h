// plDocumentationEnums: the kinds of help request and the output forms of the help engine.
// Plain enumerations; nothing to own.
#ifndef plDocumentationEnums_h
#define plDocumentationEnums_h

struct plDocumentationEnums
{
  // What one help request prints; the values are part of the interface.
  enum Type
  {
    HelpNone = 0,
    HelpUsage = 1,
    HelpCommand = 2,
    HelpModule = 3,
    HelpProperty = 4,
    HelpVariable = 5,
    HelpCommandList = 6,
    HelpModuleList = 7,
    HelpPropertyList = 8,
    HelpVariableList = 9,
    HelpFull = 10,
    HelpProperties = 11,
    HelpVariables = 12,
    HelpModules = 13,
    HelpCustomModules = 14,
    HelpCommands = 15,
    HelpCompatCommands = 16,
    HelpLegalNotice = 17,
    HelpVersion = 18,
    HelpPolicies = 19,
    HelpPolicy = 20
  };

  // The output form; each has exactly one formatter.
  enum Form
  {
    FormText = 0,
    FormHTML = 1,
    FormMan = 2,
    FormUsage = 3,
    FormDocbook = 4
  };
};

#endif
