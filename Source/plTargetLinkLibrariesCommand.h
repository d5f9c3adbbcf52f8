// plTargetLinkLibrariesCommand: the script command `target_link_libraries`; it records the
// link items of one target, or, in its interface mode, the target's link interface.
// Prototype owned by the command table; each call runs on a fresh clone.
#ifndef plTargetLinkLibrariesCommand_h
#define plTargetLinkLibrariesCommand_h

#include "plCommandBase.h"
#include "plTarget.h"

class plTargetLinkLibrariesCommand : public plCommandBase<plTargetLinkLibrariesCommand>
{
public:
  static constexpr const char* ClassName = "plTargetLinkLibrariesCommand";
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
  const char* GetName() override { return "target_link_libraries"; }
  const char* GetTerseDocumentation() override { return "Link a target to given libraries."; }
  const char* GetFullDocumentation() override
  {
    return "  target_link_libraries(<target> [item1 [item2 [...]]]\n"
           "                        [[debug|optimized|general] <item>] ...)\n"
           "Adds link items to the target: each is the name of a library target of the project, "
           "a full path to a library file, a plain library name, or a link flag.  The named "
           "target must have been created in the current directory by add_executable or "
           "add_library.  Repeated calls for the same target append the items in the order "
           "called.  A \"debug\" keyword makes the next item apply to debug configurations only "
           "(those of the global property DEBUG_CONFIGURATIONS, or Debug), \"optimized\" to the "
           "other configurations; \"general\" to all, the default.  Library dependencies are "
           "transitive: when this target is linked into another, its items are linked there "
           "too.\n"
           "  target_link_libraries(<target> LINK_INTERFACE_LIBRARIES\n"
           "                        [[debug|optimized|general] <lib>] ...)\n"
           "The LINK_INTERFACE_LIBRARIES mode appends the items to the target's "
           "LINK_INTERFACE_LIBRARIES property (and its per-configuration forms) instead of "
           "linking them, so that they form the target's link interface: what targets linking to "
           "it must also link.\n"
           "Libraries of a cycle of static libraries depend on each other; the link line repeats "
           "the members of such a cycle as often as the LINK_INTERFACE_MULTIPLICITY property of "
           "its members asks (at least twice), so that every symbol is found.";
  }

  // The keywords "general", "debug" and "optimized", indexed by plTarget::LinkLibraryType.
  static const char* const LinkLibraryTypeNames[3];

private:
  void LinkLibraryTypeSpecifierWarning(plTarget::LinkLibraryType left,
                                       plTarget::LinkLibraryType right);
  void HandleLibrary(const char* lib, plTarget::LinkLibraryType llt);

  plTarget* Target = nullptr;
  bool DoingInterface = false;
};

#endif
