// plSetPropertyCommand: the script command `set_property`; it sets, appends to or removes one
// property of objects of one scope.  Prototype owned by the command table; each call runs on a
// fresh clone, so the members below hold the state of one call.
#ifndef plSetPropertyCommand_h
#define plSetPropertyCommand_h

#include "plCacheManager.h"
#include "plCommandBase.h"

#include <set>
#include <string>

class plSourceFile;
class plTarget;
class plTest;

class plSetPropertyCommand : public plCommandBase<plSetPropertyCommand>
{
public:
  static constexpr const char* ClassName = "plSetPropertyCommand";
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
  bool IsScriptable() override { return true; }
  const char* GetName() override { return "set_property"; }
  const char* GetTerseDocumentation() override { return "Set a named property in a given scope."; }
  const char* GetFullDocumentation() override
  {
    return "  set_property(<GLOBAL                            |\n"
           "                DIRECTORY [dir]                   |\n"
           "                TARGET    [target1 [target2 ...]] |\n"
           "                SOURCE    [src1 [src2 ...]]       |\n"
           "                TEST      [test1 [test2 ...]]     |\n"
           "                CACHE     [entry1 [entry2 ...]]>\n"
           "               [APPEND]\n"
           "               PROPERTY <name> [value1 [value2 ...]])\n"
           "Sets one property on zero or more objects of one scope.  GLOBAL names no object; "
           "DIRECTORY names at most one, the calling directory by default, or another one "
           "already processed, given by its source directory (relative names start at the "
           "current source directory).  TARGET, SOURCE, TEST and CACHE may name any number "
           "of existing targets, source files, tests of this directory and cache entries.  "
           "The values are joined into a ;-list; without values the property is removed.  "
           "APPEND adds the values to the property's list instead of replacing it.";
  }

  // The directory a property command names: a relative name starts at the calling directory's
  // source directory.  Null when no directory generator with that source directory exists yet.
  static plMakefile* FindDirectory(plMakefile* caller, const std::string& name);
  // The error both property commands give when FindDirectory finds nothing.
  static const char* const DirectoryNotFound;

private:
  bool HandleGlobalMode();
  bool HandleDirectoryMode();
  bool HandleTargetMode();
  bool HandleTarget(plTarget* target);
  bool HandleSourceMode();
  bool HandleSource(plSourceFile* sf);
  bool HandleTestMode();
  bool HandleTest(plTest* test);
  bool HandleCacheMode();
  bool HandleCacheEntry(plCacheManager::CacheIterator& it);

  // Null while no value was given, which removes the property in set mode.
  const char* Value() const { return this->Remove ? nullptr : this->PropertyValue.c_str(); }

  std::set<std::string> Names;
  std::string PropertyName;
  std::string PropertyValue;
  bool Remove = true;
  bool AppendMode = false;
};

#endif
