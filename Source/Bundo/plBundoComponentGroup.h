// The component records of a package: installation types, components and component groups.
// The generator base holds them by value in maps keyed by name and never removes one, so the
// pointers between records stay valid for the generator's life; no pointer owns.
#ifndef plBundoComponentGroup_h
#define plBundoComponentGroup_h

#include <string>
#include <vector>

class plBundoComponentGroup;

class plBundoInstallationType
{
public:
  std::string Name;
  std::string DisplayName;
  // 1 for the first type created, counting up.
  unsigned int Index = 0;
};

class plBundoComponent
{
public:
  std::string Name;
  std::string DisplayName;
  plBundoComponentGroup* Group = nullptr;
  bool Required = false;
  bool Hidden = false;
  bool DisabledByDefault = false;
  bool Downloaded = false;
  std::string Description;
  std::vector<plBundoInstallationType*> InstallTypes;
  std::string ArchiveFile;
  std::vector<plBundoComponent*> Dependencies;
  std::vector<plBundoComponent*> Dependents;
  // Relative to the component's own staging directory.
  std::vector<std::string> Files;
  std::vector<std::string> Directories;
};

class plBundoComponentGroup
{
public:
  std::string Name;
  std::string DisplayName;
  std::string Description;
  bool BoldTitle = false;
  bool ExpandedByDefault = false;
  std::vector<plBundoComponent*> Members;
  plBundoComponentGroup* ParentGroup = nullptr;
  std::vector<plBundoComponentGroup*> Subgroups;
};

#endif
