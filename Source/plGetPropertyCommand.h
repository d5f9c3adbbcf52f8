// plGetPropertyCommand: the script command `get_property`; it reads one property of one object
// of a scope, whether it is set, or its documentation.  Prototype owned by the command table;
// each call runs on a fresh clone, so the members below hold the state of one call.
#ifndef plGetPropertyCommand_h
#define plGetPropertyCommand_h

#include "plCommandBase.h"

#include <string>

class plGetPropertyCommand : public plCommandBase<plGetPropertyCommand>
{
public:
  static constexpr const char* ClassName = "plGetPropertyCommand";
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
  bool IsScriptable() override { return true; }
  const char* GetName() override { return "get_property"; }
  const char* GetTerseDocumentation() override { return "Get a property."; }
  const char* GetFullDocumentation() override
  {
    return "  get_property(<variable>\n"
           "               <GLOBAL             |\n"
           "                DIRECTORY [dir]    |\n"
           "                TARGET    <target> |\n"
           "                SOURCE    <source> |\n"
           "                TEST      <test>   |\n"
           "                CACHE     <entry>  |\n"
           "                VARIABLE>\n"
           "               PROPERTY <name>\n"
           "               [SET | DEFINED | BRIEF_DOCS | FULL_DOCS])\n"
           "Stores the value of one property of one object in the variable; an unset "
           "property leaves the variable undefined.  DIRECTORY defaults to the calling "
           "directory; VARIABLE reads the variable named by the property name.  SET stores "
           "whether the property is set (1 or 0); DEFINED whether it was defined with "
           "define_property (1 or 0); BRIEF_DOCS and FULL_DOCS its documentation, or "
           "NOTFOUND.  With DEFINED and the documentation options no object is looked up.";
  }

private:
  enum OutType
  {
    OutValue,
    OutDefined,
    OutBriefDoc,
    OutFullDoc,
    OutSet
  };

  bool HandleGlobalMode();
  bool HandleDirectoryMode();
  bool HandleTargetMode();
  bool HandleSourceMode();
  bool HandleTestMode();
  bool HandleVariableMode();
  bool HandleCacheMode();
  bool StoreResult(const char* value);

  std::string Variable;
  std::string Name;
  std::string PropertyName;
  OutType InfoType = OutValue;
};

#endif
