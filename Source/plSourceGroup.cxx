/*
 * Implements a tree of source groups held by value, where each node carries an expression, a set
 * of listed files and the sources assigned to it. Copying a group copies its whole subtree, while
 * the assigned source files remain shared pointers that the group does not delete. Searches test a
 * group before its children and return a pointer into the tree.
 */
#include "plSourceGroup.h"

#include <cstring>

class plSourceGroupInternals
{
public:
  std::vector<plSourceGroup> GroupChildren;
};

plSourceGroup::plSourceGroup(const char* name, const char* regex, const char* parentName)
  : Name(name ? name : "")
  , Internal(new plSourceGroupInternals)
{
  this->SetGroupRegex(regex);
  // With parent "a\b" and name "c", the full name becomes "a\b\c".
  if (parentName) {
    this->FullName = parentName;
    this->FullName += "\\";
  }
  this->FullName += this->Name;
}

plSourceGroup::plSourceGroup(const plSourceGroup& r)
  : Name(r.Name)
  , FullName(r.FullName)
  , GroupRegex(r.GroupRegex)
  , GroupFiles(r.GroupFiles)
  , SourceFiles(r.SourceFiles)
  , Internal(new plSourceGroupInternals(*r.Internal))
{
}

plSourceGroup& plSourceGroup::operator=(const plSourceGroup& r)
{
  if (this != &r) {
    // Copy first: r may be one of this group's own descendants, which the assignment of the
    // children would destroy while they are read.
    plSourceGroup copy(r);
    this->Name.swap(copy.Name);
    this->FullName.swap(copy.FullName);
    this->GroupRegex = copy.GroupRegex;
    this->GroupFiles.swap(copy.GroupFiles);
    this->SourceFiles.swap(copy.SourceFiles);
    // The old children move into the copy and are destroyed when it leaves scope, after r has been
    // read.
    this->Internal.swap(copy.Internal);
  }
  return *this;
}

// Defined here because unique_ptr needs the complete internals type to delete it.
plSourceGroup::~plSourceGroup() = default;

void plSourceGroup::SetGroupRegex(const char* regex)
{
  this->GroupRegex.compile(regex ? regex : "^$");
}

void plSourceGroup::AddGroupFile(const char* name)
{
  if (name) {
    this->GroupFiles.insert(name);
  }
}

void plSourceGroup::AddChild(const plSourceGroup& child)
{
  this->Internal->GroupChildren.push_back(child);
}

// Looks at direct children only and compares the short name, not the full one.
plSourceGroup* plSourceGroup::lookupChild(const char* name)
{
  if (!name) {
    return nullptr;
  }
  for (plSourceGroup& child : this->Internal->GroupChildren) {
    if (child.Name == name) {
      return &child;
    }
  }
  return nullptr;
}

bool plSourceGroup::MatchesRegex(const char* name)
{
  return name && this->GroupRegex.find(name);
}

bool plSourceGroup::MatchesFiles(const char* name) const
{
  return name && this->GroupFiles.find(plsys::String(name)) != this->GroupFiles.end();
}

// A file listed in both a parent and its child is found in the parent.
plSourceGroup* plSourceGroup::MatchChildrenFiles(const char* name)
{
  if (this->MatchesFiles(name)) {
    return this;
  }
  for (plSourceGroup& child : this->Internal->GroupChildren) {
    if (plSourceGroup* found = child.MatchChildrenFiles(name)) {
      return found;
    }
  }
  return nullptr;
}

// A matching parent hides its children, so a more specific child expression is reached only when
// the parent's does not match.
plSourceGroup* plSourceGroup::MatchChildrenRegex(const char* name)
{
  if (this->MatchesRegex(name)) {
    return this;
  }
  for (plSourceGroup& child : this->Internal->GroupChildren) {
    if (plSourceGroup* found = child.MatchChildrenRegex(name)) {
      return found;
    }
  }
  return nullptr;
}

// Duplicates are not filtered: assigning a file twice lists it twice.
void plSourceGroup::AssignSource(const plSourceFile* sf)
{
  this->SourceFiles.push_back(sf);
}

const std::vector<plSourceGroup>& plSourceGroup::GetGroupChildren() const
{
  return this->Internal->GroupChildren;
}
