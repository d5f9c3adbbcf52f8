// plDefinePropertyCommand: the script command `define_property`; it records the documentation
// and the inheritance of a property of one kind of scope with the run.  Prototype owned by the
// command table; each call runs on a fresh clone.
#ifndef plDefinePropertyCommand_h
#define plDefinePropertyCommand_h

#include "plCommandBase.h"

#include <string>

class plDefinePropertyCommand : public plCommandBase<plDefinePropertyCommand>
{
public:
  static constexpr const char* ClassName = "plDefinePropertyCommand";
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
  const char* GetName() override { return "define_property"; }
  const char* GetTerseDocumentation() override { return "Define and document custom properties."; }
  const char* GetFullDocumentation() override
  {
    return "  define_property(<GLOBAL | DIRECTORY | TARGET | SOURCE |\n"
           "                   TEST | VARIABLE | CACHED_VARIABLE>\n"
           "                   PROPERTY <name> [INHERITED]\n"
           "                   BRIEF_DOCS <brief-doc> [docs...]\n"
           "                   FULL_DOCS <full-doc> [docs...])\n"
           "Defines a property of one kind of scope with its brief and full documentation, "
           "which get_property reads with DEFINED, BRIEF_DOCS and FULL_DOCS.  The words "
           "after BRIEF_DOCS and FULL_DOCS are run together without separators.  With "
           "INHERITED, get_property looks an unset property up in the enclosing scope: a "
           "DIRECTORY property in the parent directory and then the GLOBAL scope, a TARGET, "
           "SOURCE or TEST property in its directory.  The first definition of a name in a "
           "scope stays.";
  }

private:
  std::string PropertyName;
  std::string BriefDocs;
  std::string FullDocs;
};

#endif
