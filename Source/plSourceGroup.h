// plSourceGroup: one named folder into which project files sort the sources of a directory,
// with its expression, explicitly listed files and nested child groups.  Groups are values: a
// directory holds its top-level groups by value, and each group owns full copies of its children.
#ifndef plSourceGroup_h
#define plSourceGroup_h

#include "hosys/RegularExpression.h"
#include "hosys/String.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

class plSourceFile;
class plSourceGroupInternals;

class plSourceGroup
{
public:
  // A null regex compiles "^$"; with a parent name (the parent's full name) the full name is
  // that name, a backslash and this name.
  plSourceGroup(const char* name, const char* regex, const char* parentName = nullptr);
  plSourceGroup(const plSourceGroup& r);
  plSourceGroup& operator=(const plSourceGroup& r);
  ~plSourceGroup();

  // A null regex compiles "^$", which matches only an empty file name.
  void SetGroupRegex(const char* regex);
  void AddGroupFile(const char* name);

  // Appends a copy of the child; pointers into the children stay valid until the next add.
  void AddChild(const plSourceGroup& child);
  plSourceGroup* lookupChild(const char* name);

  const char* GetName() const { return this->Name.c_str(); }
  const char* GetFullName() const { return this->FullName.c_str(); }

  bool MatchesRegex(const char* name);
  bool MatchesFiles(const char* name) const;

  // Pre-order search of this group and its descendants: the first that matches.
  plSourceGroup* MatchChildrenFiles(const char* name);
  plSourceGroup* MatchChildrenRegex(const char* name);

  void AssignSource(const plSourceFile* sf);
  const std::vector<const plSourceFile*>& GetSourceFiles() const { return this->SourceFiles; }
  std::vector<const plSourceFile*>& GetSourceFiles() { return this->SourceFiles; }

  const std::vector<plSourceGroup>& GetGroupChildren() const;

private:
  std::string Name;
  std::string FullName;
  plsys::RegularExpression GroupRegex;
  std::set<plsys::String> GroupFiles;
  std::vector<const plSourceFile*> SourceFiles;
  // Held apart so that a group can keep a list of its own type.
  std::unique_ptr<plSourceGroupInternals> Internal;
};

#endif
